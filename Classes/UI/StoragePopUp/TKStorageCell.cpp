// TKStorageCell: filling a row of goods and the press feedback of its icons.
#include "TKStorageCell.h"

#include "Classes/Common/TKUtil.h"
#include "Classes/Storage/TKStorageItemModel.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Sprite.h"

namespace {

// Fills a row's three slots from the models it is given and scales the icon of the selected slot.
// updateCell stores the item key of each filled slot, and getMetaKey and cellIconScaleUp later
// work on whichever slot the base class reports as selected.
constexpr const char* kLayoutFile = "TKStorageCell.ccbi";

}  // namespace

TKStorageCell* TKStorageCell::getInstance() { return KWReadLayoutView<TKStorageCell>(kLayoutFile); }

TKStorageCell* TKStorageCell::create() { return engine::createAutoreleased<TKStorageCell>(); }

void TKStorageCell::updateCell(TKStorageItemModel* first, TKStorageItemModel* second, TKStorageItemModel* third) {
  TKStorageItemModel* given[kSlots] = {first, second, third};
  for (int index = 0; index < kSlots; ++index) {
    TKStorageItemModel* model = given[index];
    engine::Sprite* image = imageAt(index);
    engine::LabelTTF* count = countAt(index);
    models[index] = model;
    // Visibility is set both ways because table rows are reused: a slot hidden for a short last
    // row must come back when the same cell later shows a full one.
    if (image) image->setVisible(model != nullptr);
    if (count) count->setVisible(model != nullptr);
    if (!model) continue;
    keys[index] = model->getMetaId();
    if (count) count->setString(KWUtil::intToString(model->getCount()));
    if (image) TKUtil::setSpriteTexture(image, TKUtil::getThumnailImagePath(keys[index]));
  }
}

void TKStorageCell::cellIconScaleUp(bool pressed) {
  if (engine::Sprite* image = selectedImage()) image->setScale(pressed ? kPressedScale : kRestingScale);
}

std::string TKStorageCell::getMetaKey() const { return keys[selectedIndex()]; }
