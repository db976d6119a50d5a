// Columns of a produced good without inputs.
#include "TKVGOutputProducts.h"

// The two helpers share this column counter: the first moves it by one and the second by four,
// matching the five names getQueryCols appends.
void TKVGOutputProducts::readColumns(sqlite3_stmt* statement, int column) {
  readProcessingTime(statement, column);
  readDeliveryValues(statement, column);
}

std::string TKVGOutputProducts::getQueryCols() {
  return TKVGStorageOperationProduct::getQueryCols() +
         ",processing_time,order_reward_xp_,order_reward_coins_,train_order_car_type_,train_order_group_";
}
