// A catalogue row that can be bought: prices and sell values per currency, the game versions it
// exists in, visibility by user role and by player level.
#pragma once

#include "VGItem.h"

class VGBuyBucket;
class VGSellBucket;

class VGProduct : public VGItem {
 public:
  VGProduct() = default;
  ~VGProduct() override;

  // The item columns, then the product columns 3 to 10.
  void populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status, void* context,
                void* secondContext) override;
  void populate(const rapidjson::Value& node) override;
  std::string toJson() override;

  VGBuyBucket* getBuyBucketForCurrency(int16_t currency) const;    // null when none
  VGSellBucket* getSellBucketForCurrency(int16_t currency) const;  // null when none
  // Currency id to bucket; null for a NULL column. Lent.
  KWMapI* getBuyBuckets() const { return m_buyBuckets; }
  KWMapI* getSellBuckets() const { return m_sellBuckets; }
  float getMinVersion() const { return m_minVersion; }
  float getMaxVersion() const { return m_maxVersion; }  // -1: no upper bound
  bool isActive() const { return m_active; }
  bool isNew() const { return m_new; }
  int32_t getVisibleFromLevel() const { return m_visibleFromLevel; }
  // False for a product without a role list.
  bool isVisibleTo(int32_t role) const;

  static std::string getQueryCols();
  // Row classes of the stores read their own columns from this index on.
  static int getQueryColCount() { return 11; }

 private:
  KWMapI* m_buyBuckets = nullptr;   // currency id to VGBuyBucket; null for a NULL column
  KWMapI* m_sellBuckets = nullptr;  // currency id to VGSellBucket; null for a NULL column
  float m_minVersion = 1.0f;
  float m_maxVersion = -1.0f;
  bool m_active = false;
  KWMapI* m_visibleTo = nullptr;  // role ids, each with a KWNull
  bool m_new = false;
  int32_t m_visibleFromLevel = 0;
};
