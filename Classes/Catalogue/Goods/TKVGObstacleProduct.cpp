// Type column of a tool.
#include "TKVGObstacleProduct.h"

void TKVGObstacleProduct::populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status,
                                   void* context, void* secondContext) {
  TKVGStorageOperationProduct::populate(manager, statement, status, context, secondContext);
  m_type = static_cast<uint16_t>(getIntVal(statement, TKVGStorageOperationProduct::getQueryColCount(), 0));
}

std::string TKVGObstacleProduct::getQueryCols() { return TKVGStorageOperationProduct::getQueryCols() + ",type"; }
