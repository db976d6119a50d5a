// TKOrderItem: one product bubble of the orders popup, read from "TKOrderItem.ccbi": the
// product's icon, the count held against the count asked (red while short) and a tick when
// enough is held; a finger on it shows the product's description in the HUD's information box.
#pragma once

#include <string>

#include "Classes/UI/Common/TKBubbleAnimationLayer.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SelectorResolver.h"
#include "platform/engine/Sprite.h"

class TKOrderItem : public engine::Node,
                    public engine::SelectorResolver,
                    public KWLayoutMembers,
                    public TKBubbleAnimationLayerTouchDelegates {
 public:
  static constexpr const char* kLayoutFile = "TKOrderItem.ccbi";
  // Shown for an item that has no catalogue row.
  static constexpr const char* kPlaceholderImage = "mock_resource_icon.png";

  // Read from the layout and attached to its touch area (autoreleased); none without a document.
  static TKOrderItem* getInstance();
  // A new, initialised node (autoreleased), or none.
  static TKOrderItem* create();
  bool init() override { return true; }

  void setItemVisible(bool visible) { setVisible(visible); }
  // Held and asked counts as decimal texts; the held one is red while below the asked one.
  void setItemCount(const std::string& held, const std::string& asked);
  void setItemImage(const std::string& itemKey);
  void setIsItemComplete(bool complete);
  const std::string& getItemKey() const { return m_itemKey; }
  TKBubbleAnimationLayer* getBubbleAnimationLayer() const { return parent_.get(); }

  void layerTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void layerTouchMoved(engine::Touch*, engine::Event*) override {}
  void layerTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void layerTouchCancelled(engine::Touch* touch, engine::Event* event) override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref*, const char*) override { return nullptr; }

  KW_LAYOUT_MEMBER(engine::LabelTTF, orderItemsCountLbl_);
  KW_LAYOUT_MEMBER(engine::Sprite, orderItemImage_);
  KW_LAYOUT_MEMBER(engine::Sprite, orderItemCompleteTick_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, orderItemsAvailableCountLabel_);
  KW_LAYOUT_MEMBER(TKBubbleAnimationLayer, parent_);

 private:
  std::string m_itemKey;
};
