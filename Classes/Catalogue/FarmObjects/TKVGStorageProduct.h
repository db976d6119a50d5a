// A storage building (barn or silo): its first capacity and its upgrade steps by level.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "TKVGGridProduct.h"


class TKVGStorageProduct : public TKVGGridProduct {
 public:
  using TKVGGridProduct::populate;
  TKVGStorageProduct() = default;
  ~TKVGStorageProduct() override;

  // The grid product columns, then columns 27 and 28.
  void populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status, void* context,
                void* secondContext) override;

  uint16_t getInitialStorageCapacity() const { return m_initialCapacity; }
  // TKVGUpgradeInfo by the decimal text of the level each step reaches; null for a NULL column.
  KWMap* getUpgradeInfo() const { return m_upgradeInfo.get(); }

  static std::string getQueryCols();

 private:
  uint16_t m_initialCapacity = 0;
  KWRef<KWMap> m_upgradeInfo;
};
