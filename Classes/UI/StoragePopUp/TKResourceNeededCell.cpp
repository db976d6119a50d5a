// TKResourceNeededCell: filling a row and the press feedback of its icons.
#include "TKResourceNeededCell.h"

#include <string>

#include "Classes/Common/TKItemKeys.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Storage/TKResourceNeededInfo.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Sprite.h"

namespace {

constexpr const char* kLayoutFile = "TKResourceNeededCell.ccbi";

// Vouchers and coins have fixed images; every other key, gems included, takes its thumbnail path.
std::string iconOf(const std::string& key) {
  if (key == TKItemKey::kVouchers) return "gift_tag_icon.png";
  if (key == TKItemKey::kCoins) return "large_coin_icon.png";
  return TKUtil::getThumnailImagePath(key);
}

// Visibility is set both ways each time, because a reused cell still shows what its previous row
// left. Image and label are each optional, and a null record hides both before anything is read
// from it.
void fillSlot(TKResourceNeededInfo* info, engine::Sprite* image, engine::LabelTTF* count) {
  if (image) image->setVisible(info != nullptr);
  if (count) count->setVisible(info != nullptr);
  if (!info) return;
  if (count) count->setString(KWLocaleManager::formatText("x %d", {std::to_string(info->getRequireItemCount())}));
  if (!image) return;
  const std::string path = iconOf(info->getRequireItemKey());
  TKUtil::setSpriteTexture(image, path);
}

}  // namespace

TKResourceNeededCell* TKResourceNeededCell::getInstance() { return KWReadLayoutView<TKResourceNeededCell>(kLayoutFile); }

TKResourceNeededCell* TKResourceNeededCell::create() { return engine::createAutoreleased<TKResourceNeededCell>(); }

// Replaces all three slots on each call, nulls included, so no record of an earlier row remains
// behind a hidden slot.
void TKResourceNeededCell::updateCell(TKResourceNeededInfo* first, TKResourceNeededInfo* second,
                                      TKResourceNeededInfo* third) {
  TKResourceNeededInfo* given[kSlots] = {first, second, third};
  for (int index = 0; index < kSlots; ++index) {
    infos[index] = given[index];
    fillSlot(given[index], imageAt(index), countAt(index));
  }
}

// The icon rests at 0.8, not at full size, so releasing must return it to that scale.
void TKResourceNeededCell::cellIconScaleDown(bool pressed) {
  if (engine::Sprite* image = selectedImage()) image->setScale(pressed ? kPressedScale : kReleasedScale);
}

// Gives null when the selected slot was filled without a record.
TKResourceNeededInfo* TKResourceNeededCell::getSelectedResourceInfo() const { return infos[selectedIndex()].get(); }
