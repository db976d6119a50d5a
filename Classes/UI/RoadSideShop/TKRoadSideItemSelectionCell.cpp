// TKRoadSideItemSelectionCell: reading, drawing the two goods and the hit test.
#include "TKRoadSideItemSelectionCell.h"

#include <string>

#include "Classes/Common/TKAssetNames.h"
#include "Classes/Common/TKUtil.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Sprite.h"

namespace {

constexpr const char* kLayoutFile = "TKRoadSideItemSelectionCell.ccbi";
constexpr float kCountStroke = 1.2f;

}  // namespace

TKRoadSideItemSelectionCell* TKRoadSideItemSelectionCell::getInstance() {
  TKRoadSideItemSelectionCell* cell = KWReadLayoutView<TKRoadSideItemSelectionCell>(kLayoutFile);
  if (!cell) return nullptr;
  for (engine::LabelTTF* label : {cell->item1_countLabel.get(), cell->item2_countLabel.get()}) {
    if (!label) continue;
    label->setFontName(TKAsset::kGameFont);
    label->enableStroke(engine::Color3B(255, 255, 255), kCountStroke);
  }
  return cell;
}

TKRoadSideItemSelectionCell* TKRoadSideItemSelectionCell::create() {
  return engine::createAutoreleased<TKRoadSideItemSelectionCell>();
}

bool TKRoadSideItemSelectionCell::init() { return engine::TableViewCell::init(); }

// Each element is optional: a missing picture still lets the count show, and a missing count still
// lets the picture show.
void TKRoadSideItemSelectionCell::showHalf(engine::Sprite* picture, engine::LabelTTF* count, TKStorageItemModel* item) {
  if (!item) {
    if (picture) picture->setVisible(false);
    if (count) count->setVisible(false);
    return;
  }
  if (count) {
    count->setString(std::to_string(item->getCount()));
    count->setVisible(true);
  }
  if (!picture) return;
  // A good without a thumbnail keeps the picture the cell had.
  const std::string path = TKUtil::getThumnailImagePath(item->getMetaId());
  if (!path.empty())
    if (engine::Texture2D* texture = TKUtil::textureFromFile(path)) picture->setTexture(texture);
  // Needed for reused cells, where an earlier row may have hidden this half.
  picture->setVisible(true);
}

void TKRoadSideItemSelectionCell::updateCell(TKStorageItemModel* left, TKStorageItemModel* right) {
  m_left = KWRef<TKStorageItemModel>::retain(left);
  m_right = KWRef<TKStorageItemModel>::retain(right);
  showHalf(item1_image.get(), item1_countLabel.get(), left);
  showHalf(item2_image.get(), item2_countLabel.get(), right);
}

// A miss returns false but leaves the remembered half as it was, so callers must check the result
// before asking for the good. The left half is tested first and wins if the pictures overlap.
bool TKRoadSideItemSelectionCell::cellIconTouched(const engine::Point& point) {
  auto hits = [&point](engine::Sprite* picture) {
    return picture && picture->isVisible() && picture->getBoundingBox().containsPoint(point);
  };
  if (hits(item1_image.get())) {
    m_touchedHalf = kLeftHalf;
    return true;
  }
  if (hits(item2_image.get())) {
    m_touchedHalf = kRightHalf;
    return true;
  }
  return false;
}

TKStorageItemModel* TKRoadSideItemSelectionCell::getCurrentStorageItem() const {
  return m_touchedHalf == kLeftHalf ? m_left.get() : m_right.get();
}

void TKRoadSideItemSelectionCell::cellIconScaleDown(bool pressed) {
  // Uses the remembered half, so a release restores the picture that the press shrank, from 0.5
  // back to 0.7.
  engine::Sprite* picture = m_touchedHalf == kLeftHalf ? item1_image.get() : item2_image.get();
  if (picture) picture->setScale(pressed ? kPressedScale : kNormalScale);
}
