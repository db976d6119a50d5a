// TKInAppCell: filling the three columns, the offer badges and the column hit test.
#include "TKInAppCell.h"

#include <string>

#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "services/tessera/TesseraX.h"
#include "Classes/InAppPurchase/TKInAppOfferModel.h"
#include "Classes/InAppPurchase/TKInAppOffersManager.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Catalogue/Configuration/TKVGInAppItem.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "virtual_goods/VGLoadUtil.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"

namespace {

// Fills a shop row of three columns and finds which column a touch hits. While the document is
// read, onAssignCCBMemberVariable() stores each node in its column through a table of member
// names. updateCell() then keeps the packs, fills texts and pictures, and lays the current offers
// on top. cellIconTouched() records the column hit, and the pressed scale, the visibility check
// and the selected pack all work from that record. Column numbers run from 1 to 3 outside the
// arrays, with 0 for no hit yet.
constexpr const char* kLayoutFile = "TKInAppCell.ccbi";
constexpr const char* kSaleBadge = "saleRateBg.png";
constexpr const char* kBonusBadge = "bonusRateBg.png";
const engine::Color3B kSaleValueColour(255, 255, 255);
const engine::Color3B kBonusValueColour(102, 53, 0);

void show(engine::Node* node, bool shown) {
  if (node) node->setVisible(shown);
}

// The store's own price text for the product when the partner SDK gives one.
std::string partnerPrice(const std::string& productId) {
  // An empty result means there is no partner price, and the callers then build a dollar price
  // themselves.
  if (!VGGameConfig::sharedInstance()->isTesseraIntegrated()) return "";
  return TesseraX::sharedInstance()->getLocalizedPriceForProductId(productId);
}

// The member names of a column: the base name followed by the column's number.
struct MemberSlot {
  // Each row sets exactly one of the three member pointers, and the one set decides which node
  // type the name is bound to.
  const char* base;
  engine::RefPtr<engine::Sprite> TKInAppCell::Column::*sprite;
  engine::RefPtr<engine::LabelTTF> TKInAppCell::Column::*label;
  engine::RefPtr<engine::LayerColor> TKInAppCell::Column::*layer;
};

// A member added to Column needs a row here, or its node is never bound.
const MemberSlot kMemberSlots[] = {
    {"itemImageCell", &TKInAppCell::Column::itemImage, nullptr, nullptr},
    {"titleLabelCell", nullptr, &TKInAppCell::Column::titleLabel, nullptr},
    {"itemOfferImageCell", &TKInAppCell::Column::itemOfferImage, nullptr, nullptr},
    {"backgroundImageCell", &TKInAppCell::Column::backgroundImage, nullptr, nullptr},
    {"itemValueLabelCell", nullptr, &TKInAppCell::Column::itemValueLabel, nullptr},
    {"itemPriceLabelCell", nullptr, &TKInAppCell::Column::itemPriceLabel, nullptr},
    {"cutPriceLayerCell", nullptr, nullptr, &TKInAppCell::Column::cutPriceLayer},
    {"cutValueLayerCell", nullptr, nullptr, &TKInAppCell::Column::cutValueLayer},
    {"itemOfferRateImageCell", &TKInAppCell::Column::itemOfferRateImage, nullptr, nullptr},
    {"itemOfferRateLabelCell", nullptr, &TKInAppCell::Column::itemOfferRateLabel, nullptr},
    {"itemOfferRateValueLabelCell", nullptr, &TKInAppCell::Column::itemOfferRateValueLabel, nullptr},
};

}  // namespace

TKInAppCell* TKInAppCell::getInstance() { return KWReadLayoutView<TKInAppCell>(kLayoutFile); }

TKInAppCell* TKInAppCell::create() { return engine::createAutoreleased<TKInAppCell>(); }

TKInAppCell::~TKInAppCell() = default;

void TKInAppCell::updateCell(TKVGInAppItem* item1, TKVGInAppItem* item2, TKVGInAppItem* item3) {
  TKVGInAppItem* items[kColumns] = {item1, item2, item3};
  for (int i = 0; i < kColumns; ++i) {
    // The pointer is stored without taking a reference, so the pack must outlive its use by this
    // cell. The selected column is not reset, so after a refill it refers to the new pack in that
    // column.
    columnItems[i] = items[i];
    fillColumn(columns[i], items[i]);
  }
  renderInAppOffersView();
}

void TKInAppCell::fillColumn(Column& column, TKVGInAppItem* item) {
  // The column's parts are laid out on its frame: hiding the frame hides the column.
  show(column.backgroundImage.get(), item != nullptr);
  // An empty column keeps its earlier texts and picture, out of sight with the hidden frame.
  if (!item) return;
  TKNodeText::setText(column.titleLabel.get(), item->getName());
  TKNodeText::setText(column.itemValueLabel.get(), std::to_string(item->getPoints()));
  std::string price = partnerPrice(item->getBundleIdentifier());
  if (price.empty()) price = "$" + KWUtil::floatToString(TKUtil::roundUp(item->getDefaultPrice()));
  TKNodeText::setText(column.itemPriceLabel.get(), price);
  TKUtil::setSpriteTexture(column.itemImage.get(), VGLoadUtil::getResourcePath(item, item->getResourceCheckPath(1)));
}

// Can be called by itself to refresh the offers, since it reads the packs kept by updateCell().
// Every offer part is hidden first, so a column whose pack has no offer does not go on showing the
// badge of an earlier one.
void TKInAppCell::renderInAppOffersView() {
  for (int i = 0; i < kColumns; ++i) {
    Column& column = columns[i];
    show(column.cutPriceLayer.get(), false);
    show(column.cutValueLayer.get(), false);
    show(column.itemOfferImage.get(), false);
    show(column.itemOfferRateImage.get(), false);
    show(column.itemOfferRateLabel.get(), false);
    show(column.itemOfferRateValueLabel.get(), false);
    if (columnItems[i]) renderOffer(column, columnItems[i]);
  }
}

void TKInAppCell::renderOffer(Column& column, TKVGInAppItem* item) {
  // The adopted reference is released on whichever return leaves this method.
  KWRef<TKInAppOfferModel> offer =
      KWRef<TKInAppOfferModel>::adopt(TKInAppOffersManager::sharedInstance()->getOfferDataForInAppItemR(item));
  const int type = offer->getOfferType();
  // Returning here leaves the column as renderInAppOffersView() set it, with all offer parts
  // hidden.
  if (type == kInAppOfferTypeNone) return;
  const int rate = offer->getOfferRate();
  show(column.itemOfferImage.get(), true);
  show(column.itemOfferRateImage.get(), true);
  show(column.itemOfferRateLabel.get(), true);
  show(column.itemOfferRateValueLabel.get(), true);
  KWLocaleManager* texts = KWLocaleManager::sharedInstance();
  if (type == kInAppOfferTypeSale) {
    show(column.cutPriceLayer.get(), true);
    TKUtil::setSpriteTexture(column.itemOfferRateImage.get(), kSaleBadge);
    TKNodeText::setText(column.itemOfferRateLabel.get(),
            KWLocaleManager::formatText(texts->getValueForKey("IN_APP_SALE_TEXT"), {std::to_string(rate)}));
    // The sale price is looked up under a product id of its own: for the id "pack" and a rate of
    // 20 it is "pack_sale_20".
    std::string value = partnerPrice(item->getBundleIdentifier() + "_sale_" + std::to_string(rate));
    if (value.empty()) value = "$" + KWUtil::floatToString(item->getOfferValueForRate(rate));
    TKNodeText::setText(column.itemOfferRateValueLabel.get(), value);
    if (column.itemOfferRateValueLabel) column.itemOfferRateValueLabel->setColor(kSaleValueColour);
    return;
  }
  if (type == kInAppOfferTypeBonus) {
    show(column.cutValueLayer.get(), true);
    TKUtil::setSpriteTexture(column.itemOfferRateImage.get(), kBonusBadge);
    TKNodeText::setText(column.itemOfferRateLabel.get(),
            KWLocaleManager::formatText(texts->getValueForKey("IN_APP_BONUS_TEXT"), {std::to_string(rate)}));
    // For a bonus this label shows an amount worked out from the pack's points and the rate, where
    // a sale shows a price.
    TKNodeText::setText(column.itemOfferRateValueLabel.get(),
            KWUtil::floatToString(TKUtil::getInAppBonusAmount(static_cast<float>(item->getPoints()), rate)));
    // The label keeps its colour between fills, so both branches set it; otherwise a bonus after a
    // sale would stay white.
    if (column.itemOfferRateValueLabel) column.itemOfferRateValueLabel->setColor(kBonusValueColour);
    return;
  }
  // Any other type keeps the badge pictures visible, with an empty rate text and a value of 0.
  TKNodeText::setText(column.itemOfferRateLabel.get(), "");
  TKNodeText::setText(column.itemOfferRateValueLabel.get(), "0");
}

// Tests the frames from left to right in column order and stops at the first that holds the point.
// A miss returns false but leaves the earlier selection in place. Hidden frames are tested too, so
// a hit alone does not mean there is a pack; isCellIconVisible() tells the two apart.
bool TKInAppCell::cellIconTouched(const engine::Point& point) {
  for (int i = 0; i < kColumns; ++i) {
    engine::Sprite* frame = columns[i].backgroundImage.get();
    if (frame && frame->getBoundingBox().containsPoint(point)) {
      selectedColumn = i + 1;
      return true;
    }
  }
  return false;
}

// The range check covers the initial 0, which would otherwise index before the array. The result
// can also be null for a valid column whose frame was not bound.
engine::Sprite* TKInAppCell::selectedFrame() const {
  return selectedColumn >= 1 && selectedColumn <= kColumns ? columns[selectedColumn - 1].backgroundImage.get()
                                                           : nullptr;
}

// Works on the column last hit, so cellIconTouched() has to come first; passing false puts the
// frame back to full size.
void TKInAppCell::cellIconScaleDown(bool pressed) {
  if (engine::Sprite* frame = selectedFrame()) frame->setScale(pressed ? kPressedScale : 1.0f);
}

bool TKInAppCell::isCellIconVisible() const {
  engine::Sprite* frame = selectedFrame();
  return frame && frame->isVisible();
}

TKVGInAppItem* TKInAppCell::getSelectedInAppItem() const { return getColumnItem(selectedColumn); }

// Takes the column number, so 2 reads index 1. Numbers outside 1 to 3 give null, as does a column
// without a pack.
TKVGInAppItem* TKInAppCell::getColumnItem(int column) const {
  return column >= 1 && column <= kColumns ? columnItems[column - 1] : nullptr;
}

// Builds each known name from a base and a column number until one matches: "titleLabelCell2" is
// found with i = 1 and goes to columns[1].titleLabel. Names meant for another target or absent
// from the table return false.
bool TKInAppCell::onAssignCCBMemberVariable(engine::Ref* target, const char* name, engine::Node* node) {
  if (target != this || !name) return false;
  for (int i = 0; i < kColumns; ++i) {
    Column& column = columns[i];
    const std::string suffix = std::to_string(i + 1);
    for (const MemberSlot& slot : kMemberSlots) {
      const std::string wanted = slot.base + suffix;
      if (wanted != name) continue;
      if (slot.sprite) return KW_BIND_LAYOUT_MEMBER(name, wanted.c_str(), node, column.*slot.sprite);
      if (slot.layer) return KW_BIND_LAYOUT_MEMBER(name, wanted.c_str(), node, column.*slot.layer);
      // Only label rows get this far, as the sprite and layer pointers were both null.
      return KW_BIND_LAYOUT_MEMBER(name, wanted.c_str(), node, column.*slot.label);
    }
  }
  return false;
}
