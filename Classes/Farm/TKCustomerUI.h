// TKCustomerUI: a roadside customer walking in along the farm road, from (34, 63) off the visible
// farm to the crossing (33, 14) and on to the spot beside the orders board (19, 14), where it
// stays with its avatar's timeline "2" running. It walks at its avatar kind's speed. It is
// carried by a plain node on the farm layer, drawn at the depth of the board spot all the way.
// Nothing here buys or sells: the customer only walks and shows.
#pragma once

#include <string>

#include "Classes/Backend/Models/TKCustomerOrderModel.h"
#include "Classes/Farm/GridPoint.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"

class TKCustomerUI : public engine::Layer {
 public:
  static constexpr GridPoint kStartPoint{34, 63};
  static constexpr GridPoint kCrossingPoint{33, 14};
  static constexpr GridPoint kBoardPoint{19, 14};
  // The avatar's tag on its holder.
  static constexpr int kAvatarTag = 101;
  // The avatar's timeline from the start on.
  static constexpr const char* kStandingTimeline = "2";

  // The customer of the order (a default one for none), at the start and walking
  // (autoreleased). The point is not used.
  static TKCustomerUI* create(TKCustomerOrderModel* order, const engine::Point& point);
  ~TKCustomerUI() override;

  // Layer points per second: 300 for kinds 0 and 1, 240 for 2 and 3, 10 for any other.
  static float walkingSpeedFor(tk_kCustomerAvatarType avatarType);

  // Keeps the carrying node (watched) and gives it the depth of the board spot.
  void setParentNode(engine::Node* node);
  // The holder sprite with the avatar as its child; nothing when it is made already.
  void startCCBAnimation();
  // Runs the avatar's timeline; nothing without an avatar.
  void setAnimationState(const std::string& name);
  // Walk to the crossing, then on to the board spot.
  void moveToChowkPos();
  // Walk to the board spot, then onReachedToShopPos.
  void moveToShopPos();
  // The customer stays where it is.
  void onReachedToShopPos() {}
  // Walk to the point at the avatar's speed, nothing after it.
  void moveToTargetPos(const engine::Point& point);
  // Seconds to walk from here to the point at the speed of the order's avatar kind (the kind
  // given is not used).
  float calculateRequiredTime(tk_kCustomerAvatarType avatarType, const engine::Point& point) const;

  TKCustomerOrderModel* getOrder() const { return m_order.get(); }
  engine::Node* getParentNode() const { return m_parentNode.get(); }
  engine::Sprite* getHolder() const { return m_holder.get(); }
  const engine::Point& getCrossingPosition() const { return m_crossingPos; }
  const engine::Point& getBoardPosition() const { return m_boardPos; }

 private:
  explicit TKCustomerUI(TKCustomerOrderModel* order);
  bool init() override;
  // One straight move to the position, then the step.
  void walkTo(const engine::Point& position, void (TKCustomerUI::*then)());

  KWRef<TKCustomerOrderModel> m_order;
  engine::Point m_startPos;
  engine::Point m_crossingPos;
  engine::Point m_boardPos;
  // Children of this customer, and the node on the farm layer that carries it.
  engine::WeakPtr<engine::Sprite> m_holder;
  engine::WeakPtr<engine::Node> m_parentNode;
};
