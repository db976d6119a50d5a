// A storage building (barn or silo): its first capacity and its upgrade steps by level.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "TKVGGridProduct.h"
#include "Classes/Catalogue/TKVGRowReader.h"


class TKVGStorageProduct : public TKVGRowReader<TKVGStorageProduct, TKVGGridProduct> {
 public:
  TKVGStorageProduct() = default;
  ~TKVGStorageProduct() override;

  uint16_t getInitialStorageCapacity() const { return m_initialCapacity; }
  // TKVGUpgradeInfo by the decimal text of the level each step reaches; null for a NULL column.
  KWMap* getUpgradeInfo() const { return m_upgradeInfo.get(); }

  static std::string getQueryCols();

 private:
  friend TKVGRowReader;
  // Columns 27 and 28, after the grid product columns.
  void readColumns(sqlite3_stmt* statement, int column);

  uint16_t m_initialCapacity = 0;
  KWRef<KWMap> m_upgradeInfo;
};
