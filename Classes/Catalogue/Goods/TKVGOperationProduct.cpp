// Production columns of a timed good.
#include "TKVGOperationProduct.h"

#include "virtual_goods/VGUtil.h"

// Reads the columns in the order getQueryCols names them, so both must change together. The base's
// helpers take column by reference and move it on, which is why no increment follows the first
// call.
void TKVGOperationProduct::readColumns(sqlite3_stmt* statement, int column) {
  readProcessingTime(statement, column);
  VGFields speedUp(getStringVal(statement, column++, ""));  // currency, then cost
  m_speedUpCurrencyType = VGUtil::getIntField(speedUp);
  m_speedUpCost = VGUtil::getIntField(speedUp);
  m_outputCount = getIntVal(statement, column++, 0);
  readDeliveryValues(statement, column);
}

std::string TKVGOperationProduct::getQueryCols() {
  return TKVGStorageOperationProduct::getQueryCols() +
         ",processing_time,speedup_cost,output_count,order_reward_xp_,order_reward_coins_,train_order_car_type_,"
         "train_order_group_";
}
