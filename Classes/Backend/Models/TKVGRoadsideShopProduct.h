// The catalogue row of the roadside stall: the prices of further sale slots bought with currency,
// the friends needed for slots opened socially, the cost of deleting a sale and the free adverts.
#pragma once

#include <cstdint>
#include <string>

#include "Classes/Catalogue/FarmObjects/TKVGGridProduct.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/Catalogue/TKVGRowReader.h"

class TKVGRoadsideShopProduct : public TKVGRowReader<TKVGRoadsideShopProduct, TKVGGridProduct> {
 public:
  TKVGRoadsideShopProduct() = default;

  // TKVGUnlockInfo per paid stage; null for a NULL column.
  KWArray* getSlotsUnlockInfo() const { return m_slotsUnlockInfo.get(); }
  // KWInt friend counts per social stage; null for a NULL column.
  KWArray* getSlotsSocialUnlockInfo() const { return m_slotsSocialUnlockInfo.get(); }
  uint16_t getSaleDeleteCost() const { return m_saleDeleteCost; }
  uint16_t getFreeAdTimeInterval() const { return m_freeAdTimeInterval; }
  uint16_t getFreeAdCost() const { return m_freeAdCost; }

  static std::string getQueryCols();

 private:
  friend TKVGRowReader;
  // Columns 27 to 31, after the grid product columns.
  void readColumns(sqlite3_stmt* statement, int column);

  KWRef<KWArray> m_slotsUnlockInfo;
  KWRef<KWArray> m_slotsSocialUnlockInfo;
  uint16_t m_saleDeleteCost = 0;
  uint16_t m_freeAdTimeInterval = 0;
  uint16_t m_freeAdCost = 0;
};
