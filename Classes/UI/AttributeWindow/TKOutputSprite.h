// TKOutputSprite: one output slot of a maker in the attribute window: an empty frame, or the
// thumbnail of the product queued in it. Read from "TKOutputSprite.ccbi".
#pragma once

#include <string>

#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SelectorResolver.h"
#include "platform/engine/Sprite.h"

class TKOutputSprite : public engine::Node, public engine::SelectorResolver, public KWLayoutMembers {
 public:
  // A slot read from its layout with the empty text set; autoreleased, or null.
  static TKOutputSprite* getInstance();
  // A new, initialised node (autoreleased), or none.
  static TKOutputSprite* create();
  ~TKOutputSprite() override;
  bool init() override { return engine::Node::init(); }

  // Shows the localised empty text.
  void updateLabels();
  // Remembers the key, hides the empty text and shows the key's thumbnail.
  void renderOutputItemTexture(const std::string& itemKey);
  // The information box for the item in the slot; nothing for an empty slot.
  void showOutputSlotItemInfo();
  const std::string& getItemKey() const { return m_itemKey; }

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref*, const char*) override { return nullptr; }
  engine::SEL_CCControlHandler onResolveCCBCCControlSelector(engine::Ref*, const char*) override { return nullptr; }

  // Laid-out members: the slot frame (its box is the touch area), the empty text, the picture.
  KW_LAYOUT_MEMBER(engine::Sprite, outputSprite);
  KW_LAYOUT_MEMBER(engine::LabelTTF, outputLabel);
  KW_LAYOUT_MEMBER(engine::Sprite, outputItemImage);

 private:
  std::string m_itemKey;
};
