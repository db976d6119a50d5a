// Columns of a produced good without inputs.
#include "TKVGOutputProducts.h"

void TKVGOutputProducts::populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status,
                                  void* context, void* secondContext) {
  TKVGStorageOperationProduct::populate(manager, statement, status, context, secondContext);
  int column = TKVGStorageOperationProduct::getQueryColCount();
  readProcessingTime(statement, column);
  readDeliveryValues(statement, column);
}

std::string TKVGOutputProducts::getQueryCols() {
  return TKVGStorageOperationProduct::getQueryCols() +
         ",processing_time,order_reward_xp_,order_reward_coins_,train_order_car_type_,train_order_group_";
}
