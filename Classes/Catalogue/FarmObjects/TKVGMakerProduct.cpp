// Columns of a production building.
#include "TKVGMakerProduct.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "TKVGMakerOperations.h"
#include "TKVGRowUtil.h"
#include "TKVGSlotsInfo.h"
#include "virtual_goods/VGUtil.h"

// Reads a production building's row and extends the grid product select to match. Numbers are
// stored directly, while recipes and slot prices become lists of value objects that the building
// owns through KWRef and releases with itself.
TKVGMakerProduct::~TKVGMakerProduct() = default;

void TKVGMakerProduct::readColumns(sqlite3_stmt* statement, int column) {
  m_totalSlots = static_cast<uint16_t>(getIntVal(statement, column++, 0));
  m_availableSlots = static_cast<uint16_t>(getIntVal(statement, column++, 0));
  m_operations = KWRef<KWArray>::adopt(TKVGRowUtil::readColumnListN<TKVGMakerOperations>(statement, column++));
  m_constructionTime = getIntVal(statement, column++, 0);
  // The whole text is one currency and cost pair; a "|" only ends the number it follows.
  VGFields speedup(getStringVal(statement, column++, ""));
  // Two calls on the same fields object take currency, then cost, so they cannot be swapped.
  m_constructionSpeedupCostType = VGUtil::getIntField(speedup);
  m_constructionSpeedupCost = VGUtil::getIntField(speedup);
  m_makersType = static_cast<uint16_t>(getIntVal(statement, column++, 0));
  // Text order matters here, because an entry's index decides which slot it prices: with 2
  // available slots, entry 0 prices slot 2.
  m_slotsInfo = KWRef<KWArray>::adopt(TKVGRowUtil::readColumnListN<TKVGSlotsInfo>(statement, column++));
  m_maxCount = static_cast<uint16_t>(getIntVal(statement, column++, 0));
}

std::string TKVGMakerProduct::getQueryCols() {
  return TKVGGridProduct::getQueryCols() +
         ",total_slots,available_slots,operations,construction_time,construction_speedup_cost,makers_type,"
         "slots_info,max_count";
}
