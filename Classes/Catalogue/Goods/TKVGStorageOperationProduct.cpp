// Storage columns of a good.
#include "TKVGStorageOperationProduct.h"

#include "virtual_goods/VGLoadUtil.h"
#include "virtual_goods/VGUtil.h"

// Reads the six storage columns in select order; derived goods then read theirs from the column
// count on. A column added here must also be added to getQueryCols and getQueryColCount, or every
// later column shifts.
void TKVGStorageOperationProduct::readColumns(sqlite3_stmt* statement, int column) {
  m_storageType = getIntVal(statement, column++, 0);
  m_sellPriceType = getIntVal(statement, column++, 0);
  // Minimum, default and maximum; further fields are ignored.
  VGFields range(getStringVal(statement, column++, ""));
  // One column holds all three prices: 10,25,40 gives minimum 10, default 25 and maximum 40.
  m_minSellPrice = VGUtil::getIntField(range);
  m_defaultSellPrice = VGUtil::getIntField(range);
  m_maxSellPrice = VGUtil::getIntField(range);
  m_sellPriceCountFactor = getIntVal(statement, column++, 0);
  m_description = getStringVal(statement, column++, "");
  m_completionXp = getIntVal(statement, column++, 0);
}

void TKVGStorageOperationProduct::readProcessingTime(sqlite3_stmt* statement, int& column) {
  m_processingTime = getIntVal(statement, column++, 0);
}

// Experience comes before coins, as in the derived classes' selects; swapping the two reads would
// exchange the rewards without an error.
void TKVGStorageOperationProduct::readDeliveryValues(sqlite3_stmt* statement, int& column) {
  m_orderRewardXps = getIntVal(statement, column++, 0);
  m_orderRewardCoins = getIntVal(statement, column++, 0);
  m_trainOrderCarType = getIntVal(statement, column++, 0);
  m_trainOrderGroup = getStringVal(statement, column++, "");
}

std::string TKVGStorageOperationProduct::getQueryCols() {
  return VGProduct::getQueryCols() + ",storage_type_,sell_price_type_,sell_price_range_,sell_price_count_factor_" +
         VGLoadUtil::getLocalName(",description_") + ",completion_xp_";
}
