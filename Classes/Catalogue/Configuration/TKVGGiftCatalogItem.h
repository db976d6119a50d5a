// A gift that a player can send: vouchers and gems it awards, when it is offered, and the
// weighted goods it may contain.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "virtual_goods/catalogue/VGItem.h"
#include "Classes/Catalogue/TKVGRowReader.h"

class KWMap;

class TKVGGiftCatalogItem : public TKVGRowReader<TKVGGiftCatalogItem, VGItem> {
 public:
  TKVGGiftCatalogItem() = default;
  ~TKVGGiftCatalogItem() override;

  // Orders gifts by display order (smaller first); both flags are ignored.
  bool compare(const KWObject* other, bool caseSensitive, bool descending) const override;

  std::string getGiftDesc() const { return m_description; }
  int32_t getNoOfVoucher() const { return m_vouchers; }
  int32_t getGemsAwarded() const { return m_gemsAwarded; }
  int32_t getStartTime() const { return m_startTime; }
  int32_t getEndTime() const { return m_endTime; }
  int32_t getDisplayOrder() const { return m_displayOrder; }
  float getMinimumVersion() const { return m_minVersion; }
  float getMaximumVersion() const { return m_maxVersion; }  // -1: no upper bound
  bool isTimeBase() const { return m_startTime != 0 && m_endTime != 0; }

  // A new map (caller releases) from content item key to its weight, and the sum of all weights.
  KWMap* getProbabilityMapWithSumR(float& total) const;
  // A new map (caller releases) with "meta_id", "type" and "quantity" of one content item picked
  // by weight; empty when nothing can be picked.
  KWMap* getGiftItemInfoR() const;

  static std::string getQueryCols();
  static int getQueryColCount() { return VGItem::getQueryColCount() + 9; }

 private:
  friend TKVGRowReader;
  // Columns 3 to 11, after the base columns.
  void readColumns(sqlite3_stmt* statement, int column);

  int32_t m_endTime = 0;
  int32_t m_gemsAwarded = 0;
  int32_t m_startTime = 0;
  int32_t m_displayOrder = 0;
  std::string m_description;
  int32_t m_vouchers = 0;
  KWRef<KWArray> m_probabilities;  // maps with "meta_id", "probability", "type", "quantity"
  float m_minVersion = 1.0f;
  float m_maxVersion = -1.0f;
};
