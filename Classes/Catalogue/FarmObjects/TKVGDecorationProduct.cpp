// Columns of a decoration.
#include "TKVGDecorationProduct.h"

void TKVGDecorationProduct::populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status,
                                     void* context, void* secondContext) {
  TKVGGridProduct::populate(manager, statement, status, context, secondContext);
  int column = TKVGGridProduct::getQueryColCount();
  m_movableToInventory = getIntVal(statement, column++, 0) != 0;
  m_fence = getIntVal(statement, column++, 0) != 0;
}

std::string TKVGDecorationProduct::getQueryCols() {
  return TKVGGridProduct::getQueryCols() + ",movable_to_inventory,is_fence";
}
