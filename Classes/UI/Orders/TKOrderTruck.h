// TKOrderTruck: the delivery truck. Here so far: the node the layout reader makes (create and
// init), the one shared truck with its parent node and start position, its board point, and the
// calls of the orders (recorded: deliveries and reward collections). Not built yet: its layout
// document, members, trip and reward payout.
#pragma once

#include "Classes/UI/PopUpFramework/AnimationNode.h"
#include "Classes/Farm/GridPoint.h"
#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"

class TKFarmStatsManager;

class TKOrderTruck : public engine::Node, public AnimationNode {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKOrderTruck* create();
  // The one truck of the farm, made on first use; purgeSharedInstance drops it.
  static TKOrderTruck* sharedInstance();
  static void purgeSharedInstance();
  bool init() override;

  // The farm-layer node the truck drives in, watched: null once that node is gone.
  void setParentNode(engine::Node* node) { m_parentNode = engine::WeakPtr<engine::Node>(node); }
  engine::Node* getParentNode() const { return m_parentNode.get(); }
  // 0 at its normal place, 1 away from the farm.
  void resetTruckPosition(int position) { m_startPosition = position; }
  int getStartPosition() const { return m_startPosition; }
  // Whether the tap (in world space) lands on the truck; what the truck then does is not built
  // yet.
  bool handleSingleTouchEvent(GridPoint point, const engine::Point& touch);
  ~TKOrderTruck() override;
  // Starts the delivery trip after the delay; only recorded so far, but each departure posts its
  // delivery to the game server, dropping the previous post still in flight.
  void deliverOrder(float delay);
  // The farm-statistics manager of the last departure's post, or null.
  TKFarmStatsManager* getDeliveryStatsManager() const { return m_deliveryStats.get(); }
  // Pays out a waiting reward; only counted so far.
  void collectOrderReward() { ++m_rewardCollections; }
  // Layer position of the board point, where shipped goods leave from.
  engine::Point getShopPosition() const;
  // True while the truck is parked at the board and may take an order.
  bool getIsTruckAvailable() const { return m_isTruckAvailable; }
  void setIsTruckAvailable(bool available) { m_isTruckAvailable = available; }
  // The delays of the trips asked for, in order.
  const std::vector<float>& getDeliveries() const { return m_deliveries; }
  int getRewardCollections() const { return m_rewardCollections; }

  // Nothing runs a timeline of this node yet.
  void completedAnimationSequenceNamed(const char* name) override;

 private:
  engine::WeakPtr<engine::Node> m_parentNode;
  int m_startPosition = 0;
  bool m_isTruckAvailable = true;
  std::vector<float> m_deliveries;
  int m_rewardCollections = 0;
  KWRef<TKFarmStatsManager> m_deliveryStats;
};
