// A real-money pack of the configuration store (gems, coins or a charity donation): its product
// id in the platform store, what it grants, its price and its sale prices.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "virtual_goods/catalogue/VGItem.h"
#include "Classes/Catalogue/TKVGCatalogueNode.h"
#include "Classes/Catalogue/TKVGRowReader.h"


class TKVGInAppItem : public TKVGRowReader<TKVGInAppItem, TKVGCatalogueNode<VGItem>> {
 public:
  TKVGInAppItem();
  ~TKVGInAppItem() override;

  std::string getBundleIdentifier() const { return m_bundleIdentifier; }
  std::string getDescription() const { return m_description; }
  int32_t getPoints() const { return m_points; }
  int32_t getPremiumItemType() const { return m_premiumItemType; }  // 1 gems, 2 coins, 11 charity
  int32_t getDisplayOrder() const { return m_displayOrder; }
  uint16_t getPriceTier() const { return m_priceTier; }
  float getDefaultPrice() const { return m_defaultPrice; }
  float getMinmumVersion() const { return m_minVersion; }
  float getMaximumVersion() const { return m_maxVersion; }  // -1: no upper bound
  // Boxed ints, the sale percentages that have a sale product of their own. Lent, never null.
  KWArray* getAvailableSaleSku() const { return m_saleSkus.get(); }
  bool isSaleSKUAddedForSalePercent(int32_t percent) const;
  // Sale percentage (decimal text) to sale price; null when the column held no JSON object.
  KWMap* getSaleValuesMap() const { return m_saleValues.get(); }
  // The sale price for the rate, or the default price when the item has none (below 0 or absent).
  float getOfferValueForRate(int32_t rate) const;
  // Boxed item keys granted with the pack. Lent, never null.
  KWArray* getRewardedItems() const { return m_rewardedItems.get(); }

  static std::string getQueryCols();
  static int getQueryColCount() { return VGItem::getQueryColCount() + 12; }

 private:
  friend TKVGRowReader;
  // Columns 3 to 14, after the base columns.
  void readColumns(sqlite3_stmt* statement, int column);

  int32_t m_points = 0;
  float m_defaultPrice = 0.0f;
  uint16_t m_priceTier = 0;
  int32_t m_displayOrder = 0;
  std::string m_description;
  std::string m_bundleIdentifier;
  KWRef<KWArray> m_saleSkus;
  int32_t m_premiumItemType = 0;
  float m_minVersion = 1.0f;
  float m_maxVersion = -1.0f;
  KWRef<KWMap> m_saleValues;
  KWRef<KWArray> m_rewardedItems;
};
