// TKResourceNeededCell: filling a row and the press feedback of its icons.
#include "TKResourceNeededCell.h"

#include <string>

#include "Classes/Common/TKItemKeys.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "Classes/Storage/TKResourceNeededInfo.h"
#include "Classes/Common/TKUtil.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"

namespace {

constexpr const char* kLayoutFile = "TKResourceNeededCell.ccbi";

std::string iconOf(const std::string& key) {
  if (key == TKItemKey::kVouchers) return "gift_tag_icon.png";
  if (key == TKItemKey::kCoins) return "large_coin_icon.png";
  return TKUtil::getThumnailImagePath(key);
}

void fillSlot(TKResourceNeededInfo* info, engine::Sprite* image, engine::LabelTTF* count) {
  if (image) image->setVisible(info != nullptr);
  if (count) count->setVisible(info != nullptr);
  if (!info) return;
  if (count) count->setString(KWLocaleManager::formatText("x %d", {std::to_string(info->getRequireItemCount())}));
  if (!image) return;
  const std::string path = iconOf(info->getRequireItemKey());
  TKUtil::setSpriteTexture(image, path);
}

bool onShownIcon(const engine::Sprite* image, const engine::Point& point) {
  return image && image->isVisible() && image->getBoundingBox().containsPoint(point);
}

}  // namespace

TKResourceNeededCell* TKResourceNeededCell::getInstance() { return KWReadLayoutView<TKResourceNeededCell>(kLayoutFile); }

TKResourceNeededCell* TKResourceNeededCell::create() { return engine::createAutoreleased<TKResourceNeededCell>(); }

bool TKResourceNeededCell::init() { return engine::TableViewCell::init(); }

TKResourceNeededCell::~TKResourceNeededCell() {}

void TKResourceNeededCell::updateCell(TKResourceNeededInfo* first, TKResourceNeededInfo* second,
                                      TKResourceNeededInfo* third) {
  info1 = first;
  info2 = second;
  info3 = third;
  fillSlot(first, item1_image.get(), item1_countLabel.get());
  fillSlot(second, item2_image.get(), item2_countLabel.get());
  fillSlot(third, item3_image.get(), item3_countLabel.get());
}

bool TKResourceNeededCell::cellIconTouched(const engine::Point& point) {
  engine::Sprite* images[] = {item1_image.get(), item2_image.get(), item3_image.get()};
  for (int slot = 1; slot <= 3; ++slot) {
    if (onShownIcon(images[slot - 1], point)) {
      selectedSlot = slot;
      return true;
    }
  }
  return false;
}

engine::Sprite* TKResourceNeededCell::selectedImage() const {
  if (selectedSlot == 1) return item1_image.get();
  if (selectedSlot == 2) return item2_image.get();
  return item3_image.get();
}

void TKResourceNeededCell::cellIconScaleDown(bool pressed) {
  if (engine::Sprite* image = selectedImage()) image->setScale(pressed ? kPressedScale : kReleasedScale);
}

TKResourceNeededInfo* TKResourceNeededCell::getSelectedResourceInfo() const {
  if (selectedSlot == 1) return info1;
  if (selectedSlot == 2) return info2;
  return info3;
}

bool TKResourceNeededCell::onAssignCCBMemberVariable(engine::Ref* target, const char* name, engine::Node* node) {
  if (target != this) return false;
  return KW_BIND_LAYOUT_MEMBER(name, "item1_image", node, item1_image) ||
         KW_BIND_LAYOUT_MEMBER(name, "item2_image", node, item2_image) ||
         KW_BIND_LAYOUT_MEMBER(name, "item3_image", node, item3_image) ||
         KW_BIND_LAYOUT_MEMBER(name, "item1_countLabel", node, item1_countLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "item2_countLabel", node, item2_countLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "item3_countLabel", node, item3_countLabel);
}
