// TKGiftBoxAnimation: the picture of the item found in an opened gift box, read from
// "TKGiftBoxAnimation.ccbi" and shown over the farm. The rewards are already the player's; the
// first touch anywhere collects them (they fly to the HUD, the box leaves the farm) and removes
// the picture. While shown it swallows every touch at its priority.
#pragma once

#include <string>

#include "Classes/Farm/GridPoint.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SelectorResolver.h"
#include "platform/engine/Sprite.h"

class TKGiftBoxAnimation : public engine::Layer,
                           public engine::SelectorResolver,
                           public KWLayoutMembers {
 public:
  static constexpr const char* kLayoutFile = "TKGiftBoxAnimation.ccbi";
  static constexpr int kTouchPriority = -132;

  // Read, showing the item's thumbnail, for the box at the cell (autoreleased); none when the
  // document gives none.
  static TKGiftBoxAnimation* getInstance(const std::string& itemKey, GridPoint at);
  static TKGiftBoxAnimation* create();
  bool init() override { return engine::Layer::init(); }

  void registerWithTouchDispatcher() override;
  // Claims every touch: the first collects the box and removes the picture.
  bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref*, const char*) override { return nullptr; }
  engine::SEL_CCControlHandler onResolveCCBCCControlSelector(engine::Ref*, const char*) override { return nullptr; }

  engine::Sprite* getItemImage() const { return itemImage_.get(); }
  GridPoint getBoxLocation() const { return m_at; }

 private:
  KW_LAYOUT_MEMBER(engine::Sprite, itemImage_);
  GridPoint m_at{-99, -99};
  bool m_collected = false;
};
