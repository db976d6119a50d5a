// Columns, sale percentages and sale prices of a real-money pack.
#include "TKVGInAppItem.h"

#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "TKVGConfigRowUtil.h"
#include "virtual_goods/VGLoadUtil.h"
#include "virtual_goods/VGUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

namespace {

// One boxed int per ","-separated part, in text order; a final "," adds nothing.
KWArray* readSaleSkusN(const std::string& text) {
  KWArray* skus = new KWArray();
  std::vector<std::string> parts;
  for (const std::string& part : split(text, ',', parts)) {
    VGFields field(part);
    // The temporary reference ends with this statement and leaves the array as the owner. The text
    // "10,20,30" gives three boxed ints.
    skus->addValue(KWMakeRef<KWInt>(VGUtil::getIntField(field)).get());
  }
  return skus;
}

}  // namespace

// Both lists start as empty arrays, so their getters lend a valid array even before a row is read.
TKVGInAppItem::TKVGInAppItem()
    : m_saleSkus(KWRef<KWArray>::adopt(new KWArray())), m_rewardedItems(KWRef<KWArray>::adopt(new KWArray())) {}

TKVGInAppItem::~TKVGInAppItem() = default;

// Takes the columns by position, so the order here must match the names in getQueryCols.
void TKVGInAppItem::readColumns(sqlite3_stmt* statement, int column) {
  m_bundleIdentifier = getStringVal(statement, column++, "");
  m_description = getStringVal(statement, column++, "");
  m_points = getIntVal(statement, column++, 0);
  m_priceTier = static_cast<uint16_t>(getIntVal(statement, column++, 0));
  VGFields value(getStringVal(statement, column++, ""));  // the price before any ","
  m_defaultPrice = VGUtil::getFloatField(value);
  m_premiumItemType = getIntVal(statement, column++, 0);
  m_displayOrder = getIntVal(statement, column++, 0);
  // Replaces the constructor's empty array; the helper returns an array even when there are no
  // parts.
  m_saleSkus = KWRef<KWArray>::adopt(readSaleSkusN(getStringVal(statement, column++, "")));
  m_minVersion = TKVGConfigRowUtil::readMinVersion(statement, column++);
  m_maxVersion = TKVGConfigRowUtil::readMaxVersion(statement, column++);
  // This map may be null after a failed parse, unlike the two lists; numberForKey accepts that and
  // reports no value.
  m_saleValues = KWRef<KWMap>::adopt(TKVGConfigRowUtil::readJsonMapN(statement, column++, "{}"));
  KWArray* rewarded = TKVGConfigRowUtil::readJsonArrayN(statement, column++, "[]");
  // A failed parse gives null, which is swapped for an empty array to keep the getter's promise.
  m_rewardedItems = KWRef<KWArray>::adopt(rewarded != nullptr ? rewarded : new KWArray());
}

bool TKVGInAppItem::isSaleSKUAddedForSalePercent(int32_t percent) const {
  for (int i = 0; i < m_saleSkus->count(); ++i) {
    // A percentage of 0 also matches an entry that cannot be read as an int, because 0 is the
    // fallback.
    if (m_saleSkus->getIntValueAtIndex(i, 0) == percent) return true;
  }
  return false;
}

float TKVGInAppItem::getOfferValueForRate(int32_t rate) const {
  double price = -1.0;
  // The map's keys are decimal text, so rate 20 looks up "20". With {"20": 3.99} the offer is
  // 3.99, while rate 50 finds nothing and keeps -1.0.
  if (!TKVGConfigRowUtil::numberForKey(m_saleValues.get(), std::to_string(rate), price)) price = -1.0;
  float offer = static_cast<float>(price);
  // Only a negative price means no offer; a stored 0 is returned as the sale price.
  return offer < 0.0f ? m_defaultPrice : offer;
}

std::string TKVGInAppItem::getQueryCols() {
  // The comma is passed inside the name here, so the localized column needs no separator before
  // it. Twelve columns follow the base ones, as getQueryColCount states.
  return VGItem::getQueryCols() + ",bundle_identifier" + VGLoadUtil::getLocalName(",description") +
         ",points,price_tier,value,type,display_order,available_sale_sku,min_version,max_version,"
         "available_sale_values,rewarded_items";
}
