// TKOutputSprite: reading the slot, showing its product and its information.
#include "TKOutputSprite.h"

#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/Common/TKUtil.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"

TKOutputSprite* TKOutputSprite::create() { return engine::createAutoreleased<TKOutputSprite>(); }

TKOutputSprite* TKOutputSprite::getInstance() {
  TKOutputSprite* slot = KWReadLayoutView<TKOutputSprite>("TKOutputSprite.ccbi");
  // The label text is set after the layout has been read, because the label exists only from then
  // on. A failed read returns null.
  if (slot) slot->updateLabels();
  return slot;
}

TKOutputSprite::~TKOutputSprite() {}

void TKOutputSprite::updateLabels() {
  if (outputLabel) outputLabel->setString(KWLocaleManager::sharedInstance()->getValueForKey("EMPTY_TEXT"));
}

void TKOutputSprite::renderOutputItemTexture(const std::string& itemKey) {
  // The key is kept before the picture is loaded, so the information box works even if the image
  // is missing.
  m_itemKey = itemKey;
  if (outputLabel) outputLabel->setVisible(false);
  if (!outputItemImage) return;
  outputItemImage->setVisible(true);
  const std::string path = TKUtil::getThumnailImagePath(itemKey);
  engine::Texture2D* texture = TKUtil::textureFromFile(path);
  // Without a texture the sprite keeps the picture it had.
  if (!texture) return;
  outputItemImage->setTexture(texture);
  const engine::Size size = texture->getContentSize();
  // The rectangle is set to the new texture's size, so the whole picture is drawn whatever the
  // size of the one before.
  outputItemImage->setTextureRect(engine::Rect(0, 0, size.width, size.height));
}

void TKOutputSprite::showOutputSlotItemInfo() {
  // The key stays empty until an output is rendered, so an empty slot shows no information.
  if (m_itemKey.empty()) return;
  TKControlLayer* hud = TKControlLayer::existingControlLayer();
  if (hud) hud->showInformationBox(m_itemKey, kInformationViewDescription);
}
