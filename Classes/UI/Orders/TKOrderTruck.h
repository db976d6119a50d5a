// TKOrderTruck: the delivery truck, read from "TKOrderTruck.ccbi". One truck for the whole run: it
// parks by the orders board, drives a shipped order off the farm along the road, comes back with
// coin sacks and waits for the player to collect the reward the orders manager keeps for it. All
// its moves and depth changes go to the farm-layer node that carries it.
#pragma once

#include <vector>

#include "Classes/Farm/GridPoint.h"
#include "Classes/UI/FarmStatsUI/TKFarmStatsHandlerDelegate.h"
#include "Classes/UI/PopUpFramework/AnimationNode.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SelectorResolver.h"
#include "platform/engine/Sprite.h"

class TKFarmStatsManager;
class TKOrdersTruckModel;

// Start values of resetTruckPosition (0 to 2) and view states of setTruckView (0, 3 to 10).
enum kTKtruckStates {
  kTKtruckNormal = 0,
  kTKtruckAway = 1,
  kTKtruckArriving = 2,
  kTKtruckDeliverOrder = 3,
  kTKtruckTurnDuringOrder = 4,
  kTKtruckDeliverOrderAway = 5,
  kTKtruckReturning = 6,
  kTKtruckTurnDuringReturning = 7,
  kTKtruckReturningToBoard = 8,
  kTKtruckParkedWithReward = 9,
  kTKtruckParkedEmpty = 10,
};

class TKOrderTruck : public engine::Node,
                     public engine::SelectorResolver,
                     public KWLayoutMembers,
                     public TKFarmStatsHandlerDelegate,
                     public AnimationNode {
 public:
  static constexpr const char* kLayoutFile = "TKOrderTruck.ccbi";
  // The user default that says where a restart finds the truck: 11 once it has driven.
  static constexpr const char* kReachedBoardKey = "truck_reached_orders_board";
  static constexpr int kMarkerAway = 10;
  static constexpr int kMarkerDriven = 11;
  static constexpr const char* kOrderCompleteNotification = "orderCompleteNotification";
  static constexpr const char* kCurrencyReason = "TRUCKORDER";

  // A new, initialised node (autoreleased), or none: what the layout reader makes.
  static TKOrderTruck* create();
  // Read from its layout with its animation manager kept (autoreleased); a bare truck when the
  // layout gives none.
  static TKOrderTruck* getInstance();
  // The one truck of the game, made on first use; purgeSharedInstance drops it.
  static TKOrderTruck* sharedInstance();
  static void purgeSharedInstance();
  TKOrderTruck();
  ~TKOrderTruck() override;
  bool init() override { return true; }
  void onEnter() override;
  void onExit() override;
  // Sets the carrying node's depth from its grid cell, then draws.
  void draw() override;
  // Hidden, children unvisited, while the truck is outside the window's margins.
  void visit() override;
  // A hidden node is not visited: each frame brings the truck back once it is inside again.
  void update(float dt) override;
  bool isOutsideWindow() const;

  // The farm-layer node the truck drives in, watched: null once that node is gone.
  void setParentNode(engine::Node* node) { m_parentNode = engine::WeakPtr<engine::Node>(node); }
  engine::Node* getParentNode() const { return m_parentNode.get(); }
  // Places the truck for a start value: 0 normal, 1 away, 2 arriving (the first drive-in).
  void resetTruckPosition(int start);
  // The last start value asked for.
  int getStartPosition() const { return m_startPosition; }
  // Starts the delivery trip after delay seconds and posts the delivery to the game server.
  void deliverOrder(float delay);
  // Pays out a pending reward while the truck is available; ends in view state 10.
  void collectOrderReward();
  // A tap on the parked truck: collects a pending reward, else opens the orders popup.
  void truckPressed();
  // Whether a farm tap (world space) hits the truck; a hit while it drives does nothing.
  bool handleSingleTouchEvent(GridPoint gridPoint, const engine::Point& location);
  bool isMyTouch(const engine::Point&) const { return true; }
  // Layer position of the board point, where shipped goods leave from.
  engine::Point getShopPosition();
  // Where the carrying node stands now.
  engine::Point getTruckPosition() const;
  // True while the truck is parked at the board and may take an order.
  bool getIsTruckAvailable() const { return m_isTruckAvailable; }
  void setIsTruckAvailable(bool available) { m_isTruckAvailable = available; }
  // Accepted and ignored: the truck's taps come through the main controller.
  void setTouchable(bool) {}
  // Observer of the game-state post that carried an emptied reward.
  void postDataSuccess(engine::Ref* object = nullptr);
  // Applies a view state (timeline, goods, sacks, facing); other values are ignored.
  void setTruckView(int state);
  int getTruckView() const { return m_viewState; }
  bool getIsArriving() const { return m_isArriving; }
  void playAnimation(const char* name, float tween);
  // The delays of the trips asked for, in order.
  const std::vector<float>& getDeliveries() const { return m_deliveries; }
  // The farm-statistics manager of the last departure's post, or null.
  TKFarmStatsManager* getDeliveryStatsManager() const { return m_deliveryStats.get(); }

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref*, const char*) override { return nullptr; }
  void completedAnimationSequenceNamed(const char*) override {}
  // Either outcome lets go of the delivery's farm-statistics manager.
  void tkStatsHandleRequestSucess() override;
  void tkStatsHandleRequestFailure() override;
  // The truck takes no touches of its own.
  virtual void registerWithTouchDispatcher() {}
  virtual bool ccTouchBegan(engine::Touch*, engine::Event*) { return false; }
  virtual void ccTouchMoved(engine::Touch*, engine::Event*) {}
  virtual void ccTouchEnded(engine::Touch*, engine::Event*) {}
  virtual void ccTouchCancelled(engine::Touch*, engine::Event*) {}

  KW_LAYOUT_MEMBER(engine::Node, mainNode_);
  KW_LAYOUT_MEMBER(engine::Node, contentNode_);
  KW_LAYOUT_MEMBER(engine::Sprite, boxes_);
  KW_LAYOUT_MEMBER(engine::Sprite, coinsSack1_);
  KW_LAYOUT_MEMBER(engine::Sprite, coinsSack2_);

 private:
  // The route's points, in the order of the road out.
  enum RoutePoint { kBoardPoint, kTurnStart, kTurnEnd, kReturnTurn, kAwayPoint, kRoutePointCount };

  engine::Point routePosition(RoutePoint point);
  void placeParent(RoutePoint point);
  void runOnParent(engine::Action* action);
  void truckOrderDeliveringTurnCB1();
  void truckOrderDeliveringTurnCB2();
  void truckOrderDeliveredCB();
  void returnToNoticeBoard();
  void truckOrderReturnTurnCB1();
  void truckOrderReturnTurnCB2();
  void truckReturnedToShopCB();
  void finishTutorialStepsOnParking();
  void payReward(TKOrdersTruckModel* reward);
  void stopEngineSound();
  void moveCameraToReturnTurn();
  void moveCameraToBoard();
  void showSacks(bool visible);
  void logReward(const char* format) const;
  void reportMissingMembers() const;

  engine::WeakPtr<engine::Node> m_parentNode;
  engine::Point m_routePositions[kRoutePointCount];
  bool m_routeKnown = false;
  int m_viewState = kTKtruckNormal;
  int m_startPosition = kTKtruckNormal;
  bool m_isTruckAvailable = true;
  bool m_isArriving = false;
  std::vector<float> m_deliveries;
  KWRef<TKFarmStatsManager> m_deliveryStats;
};
