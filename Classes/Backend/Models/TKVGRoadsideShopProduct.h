// The catalogue row of the roadside stall: the prices of further sale slots bought with currency,
// the friends needed for slots opened socially, the cost of deleting a sale and the free adverts.
#pragma once

#include <cstdint>
#include <string>

#include "Classes/Catalogue/FarmObjects/TKVGGridProduct.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

class TKVGRoadsideShopProduct : public TKVGGridProduct {
 public:
  using TKVGGridProduct::populate;
  TKVGRoadsideShopProduct() = default;

  // The grid product columns, then columns 27 to 31.
  void populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status, void* context,
                void* secondContext) override;

  // TKVGUnlockInfo per paid stage; null for a NULL column.
  KWArray* getSlotsUnlockInfo() const { return m_slotsUnlockInfo.get(); }
  // KWInt friend counts per social stage; null for a NULL column.
  KWArray* getSlotsSocialUnlockInfo() const { return m_slotsSocialUnlockInfo.get(); }
  uint16_t getSaleDeleteCost() const { return m_saleDeleteCost; }
  uint16_t getFreeAdTimeInterval() const { return m_freeAdTimeInterval; }
  uint16_t getFreeAdCost() const { return m_freeAdCost; }

  static std::string getQueryCols();

 private:
  KWRef<KWArray> m_slotsUnlockInfo;
  KWRef<KWArray> m_slotsSocialUnlockInfo;
  uint16_t m_saleDeleteCost = 0;
  uint16_t m_freeAdTimeInterval = 0;
  uint16_t m_freeAdCost = 0;
};
