// TKOrderItemMenuCell: one order card of the orders popup, read from "TKOrderItemMenuCell.ccbi":
// the coins and experience its order pays, a frame while selected, a tick when storage holds the
// order, and, while its slot waits for a replacement, a waiting look with a countdown. A tap on
// it selects its order in the popup.
#pragma once

#include <cstdint>

#include "Classes/UI/Common/TKBubbleAnimationLayer.h"
#include "Classes/UI/PopUpFramework/AnimationNode.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SelectorResolver.h"
#include "platform/engine/Sprite.h"

class TKOrderItemMenuCell : public engine::Node,
                            public engine::SelectorResolver,
                            public KWLayoutMembers,
                            public AnimationNode,
                            public TKBubbleAnimationLayerTouchDelegates {
 public:
  static constexpr const char* kLayoutFile = "TKOrderItemMenuCell.ccbi";
  static constexpr float kTickInterval = 0.5f;

  // Read from the layout, delegate of its animation manager and attached to its touch area
  // (autoreleased); none without a document.
  static TKOrderItemMenuCell* getInstance();
  // A new, initialised node (autoreleased), or none.
  static TKOrderItemMenuCell* create();
  ~TKOrderItemMenuCell() override;
  bool init() override { return true; }
  void onEnter() override;
  void onExit() override;

  // The board position the card stands for; the node's own tag is left alone.
  void setTag(int position) { m_positionTag = position; }
  int getPositionTag() const { return m_positionTag; }
  void setMenuItemVisible(bool visible) { setVisible(visible); }

  void setCoinsCount(int32_t coins);
  void setXPsCount(int32_t xps);
  int32_t getCoinsCount() const { return m_coinsCount; }
  int32_t getXPsCount() const { return m_xpsCount; }
  void setIsOrderSelected(bool selected, bool isNew);
  // Whether storage held the order's goods when the popup last drew it; shows the tick.
  void setIsOrderCompleted(bool completed);
  bool getIsOrderCompleted() const { return m_isOrderCompleted; }
  bool getIsDeleted() const { return m_isDeleted; }
  bool getIsAnimating() const { return m_isAnimating; }
  // Waiting look, deleted flag set.
  void deleteOrder();
  // Active look, deleted flag clear, countdown stopped.
  void startOrder();
  // Counts down to the end time (server seconds), ticking every half second.
  void startTimer(int64_t endTime);
  void updateTimerUI(float dt);

  void playAnimation(const char* name, float tween);
  void startShipOrderAnimation() { playAnimation("shipOrder", 0); }
  void completedAnimationSequenceNamed(const char* name) override;
  TKBubbleAnimationLayer* getBubbleAnimationLayer() const { return parent_.get(); }

  void layerTouchBegan(engine::Touch*, engine::Event*) override {}
  void layerTouchMoved(engine::Touch*, engine::Event*) override {}
  void layerTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void layerTouchCancelled(engine::Touch*, engine::Event*) override {}

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref*, const char*) override { return nullptr; }

  KW_LAYOUT_MEMBER(engine::LabelTTF, coinsCountLbl_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, XPsCountLbl_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, timeLeft_);
  KW_LAYOUT_MEMBER(engine::Sprite, page_);
  KW_LAYOUT_MEMBER(engine::Sprite, coinIcon_);
  KW_LAYOUT_MEMBER(engine::Sprite, xpIcon_);
  KW_LAYOUT_MEMBER(engine::Sprite, orderItemBgFrame_);
  KW_LAYOUT_MEMBER(engine::Sprite, orderItemDisabledSprite_);
  KW_LAYOUT_MEMBER(engine::Sprite, orderCompleteTick_);
  KW_LAYOUT_MEMBER(TKBubbleAnimationLayer, parent_);

 private:
  void takeAnimationManager();
  void showLook(bool active);

  int m_positionTag = 0;
  int64_t m_tickTime = 0;
  int64_t m_endTime = 0;
  int32_t m_remainingTime = 0;
  bool m_isDeleted = true;
  bool m_isAnimating = false;
  bool m_isOrderCompleted = false;
  int32_t m_coinsCount = 0;
  int32_t m_xpsCount = 0;
};
