// Columns of a storage building and the map of its upgrade steps.
#include "TKVGStorageProduct.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "TKVGRowUtil.h"
#include "TKVGUpgradeInfo.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

namespace {

// One step per piece, filed under its level; a later step of the same level replaces the earlier.
KWMap* readUpgradeStepsN(const std::string& text) {
  KWMap* steps = new KWMap();
  for (const std::string& piece : TKVGRowUtil::pieces(text)) {
    KWRef<TKVGUpgradeInfo> step = KWMakeRef<TKVGUpgradeInfo>(piece);
    steps->setKeyValue(std::to_string(step->getUpgradeLevel()), step.get());
  }
  return steps;
}

}  // namespace

TKVGStorageProduct::~TKVGStorageProduct() = default;

void TKVGStorageProduct::readColumns(sqlite3_stmt* statement, int column) {
  m_initialCapacity = static_cast<uint16_t>(getIntVal(statement, column++, 0));
  KWMap* steps = isNullColumn(statement, column) ? nullptr : readUpgradeStepsN(getStringVal(statement, column, ""));
  m_upgradeInfo = KWRef<KWMap>::adopt(steps);
}

std::string TKVGStorageProduct::getQueryCols() {
  return TKVGGridProduct::getQueryCols() + ",initial_storage_capacity, storage_upgrade_info";
}
