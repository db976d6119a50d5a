// TKOrderItem: reading the bubble, its counts, icon and tick, and the information box.
#include "TKOrderItem.h"

#include <cstdlib>

#include "Classes/Common/TKAssetNames.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Sprite.h"
#include "virtual_goods/VGLoadUtil.h"
#include "virtual_goods/catalogue/VGObject.h"

// Shows one product with its counts, and opens the HUD's information box while the bubble is
// touched. getInstance makes the item the touch delegate of its own bubble layer, which is how
// touches reach the layerTouch methods. setItemImage also stores the key that the box is opened
// with, so it has to run before a touch can describe the right product.
TKOrderItem* TKOrderItem::create() { return engine::createAutoreleased<TKOrderItem>(); }

TKOrderItem* TKOrderItem::getInstance() {
  TKOrderItem* item = KWReadLayoutView<TKOrderItem>(kLayoutFile);
  if (!item) return nullptr;
  if (item->orderItemsCountLbl_) item->orderItemsCountLbl_->setFontName(TKAsset::kGameFont);
  if (item->parent_) item->parent_->setTouchDelegate(item);
  return item;
}

void TKOrderItem::setItemCount(const std::string& held, const std::string& asked) {
  if (!orderItemsAvailableCountLabel_ || !orderItemsCountLbl_) return;
  // Compared as numbers, since as text "9" would rank above "10". Held 3 of 5 asked is short; 5 of
  // 5 is not.
  const bool short_ = std::atoi(held.c_str()) < std::atoi(asked.c_str());
  // Copying the other label's colour clears a red left over from an earlier call.
  orderItemsAvailableCountLabel_->setColor(short_ ? engine::Color3B(255, 0, 0) : orderItemsCountLbl_->getColor());
  orderItemsAvailableCountLabel_->setString(held);
  orderItemsCountLbl_->setString("/" + asked);
}

void TKOrderItem::setItemImage(const std::string& itemKey) {
  // Stored before the sprite check, so the information box has its key even when the layout has no
  // image.
  m_itemKey = itemKey;
  if (!orderItemImage_) return;
  VGObject* object = VGObject::getObjectForKey(itemKey);
  const std::string path =
      object ? VGLoadUtil::getResourcePath(object, object->getResourceCheckPath(1)) : std::string();
  // The placeholder covers a key without a catalogue object, an empty path and a texture that
  // could not be set.
  if (path.empty() || !TKUtil::setSpriteTexture(orderItemImage_.get(), path)) {
    TKUtil::setSpriteTexture(orderItemImage_.get(), kPlaceholderImage);
  }
}

void TKOrderItem::setIsItemComplete(bool complete) {
  if (orderItemCompleteTick_) orderItemCompleteTick_->setVisible(complete);
}

void TKOrderItem::layerTouchBegan(engine::Touch*, engine::Event*) {
  if (TKControlLayer* hud = TKControlLayer::sharedControlLayer())
    hud->showInformationBox(m_itemKey, kInformationViewDescription);
}

void TKOrderItem::layerTouchEnded(engine::Touch*, engine::Event*) {
  if (TKControlLayer* hud = TKControlLayer::sharedControlLayer()) hud->hideInformationBox(false);
}

// Hides the box just as a normal end does, so an interrupted touch does not leave it open.
void TKOrderItem::layerTouchCancelled(engine::Touch*, engine::Event*) {
  if (TKControlLayer* hud = TKControlLayer::sharedControlLayer()) hud->hideInformationBox(false);
}
