// TKStorageCell: filling a row of goods and the press feedback of its icons.
#include "TKStorageCell.h"

#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "Classes/Storage/TKStorageItemModel.h"
#include "Classes/Common/TKUtil.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"

namespace {

constexpr const char* kLayoutFile = "TKStorageCell.ccbi";

bool onShownIcon(const engine::Sprite* image, const engine::Point& point) {
  return image && image->isVisible() && image->getBoundingBox().containsPoint(point);
}

}  // namespace

TKStorageCell* TKStorageCell::getInstance() { return KWReadLayoutView<TKStorageCell>(kLayoutFile); }

TKStorageCell* TKStorageCell::create() { return engine::createAutoreleased<TKStorageCell>(); }

bool TKStorageCell::init() { return engine::TableViewCell::init(); }

TKStorageCell::~TKStorageCell() {}

void TKStorageCell::updateCell(TKStorageItemModel* first, TKStorageItemModel* second, TKStorageItemModel* third) {
  TKStorageItemModel* given[3] = {first, second, third};
  engine::Sprite* images[3] = {item1_image.get(), item2_image.get(), item3_image.get()};
  engine::LabelTTF* counts[3] = {item1_countLabel.get(), item2_countLabel.get(), item3_countLabel.get()};
  for (int slot = 0; slot < 3; ++slot) {
    TKStorageItemModel* model = given[slot];
    models[slot] = model;
    if (!model) {
      if (images[slot]) images[slot]->setVisible(false);
      if (counts[slot]) counts[slot]->setVisible(false);
      continue;
    }
    keys[slot] = model->getMetaId();
    if (counts[slot]) {
      counts[slot]->setString(KWUtil::intToString(model->getCount()));
      counts[slot]->setVisible(true);
    }
    if (!images[slot]) continue;
    const std::string path = TKUtil::getThumnailImagePath(keys[slot]);
    TKUtil::setSpriteTexture(images[slot], path);
    images[slot]->setVisible(true);
  }
}

bool TKStorageCell::cellIconTouched(const engine::Point& point) {
  engine::Sprite* images[] = {item1_image.get(), item2_image.get(), item3_image.get()};
  for (int slot = 1; slot <= 3; ++slot) {
    if (onShownIcon(images[slot - 1], point)) {
      selectedSlot = slot;
      return true;
    }
  }
  return false;
}

engine::Sprite* TKStorageCell::selectedImage() const {
  if (selectedSlot == 1) return item1_image.get();
  if (selectedSlot == 2) return item2_image.get();
  return item3_image.get();
}

void TKStorageCell::cellIconScaleUp(bool pressed) {
  if (engine::Sprite* image = selectedImage()) image->setScale(pressed ? kPressedScale : kRestingScale);
}

std::string TKStorageCell::getMetaKey() const {
  if (selectedSlot == 1) return keys[0];
  if (selectedSlot == 2) return keys[1];
  return keys[2];
}

bool TKStorageCell::onAssignCCBMemberVariable(engine::Ref* target, const char* name, engine::Node* node) {
  if (target != this) return false;
  return KW_BIND_LAYOUT_MEMBER(name, "item1_image", node, item1_image) ||
         KW_BIND_LAYOUT_MEMBER(name, "item2_image", node, item2_image) ||
         KW_BIND_LAYOUT_MEMBER(name, "item3_image", node, item3_image) ||
         KW_BIND_LAYOUT_MEMBER(name, "item1_countLabel", node, item1_countLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "item2_countLabel", node, item2_countLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "item3_countLabel", node, item3_countLabel);
}
