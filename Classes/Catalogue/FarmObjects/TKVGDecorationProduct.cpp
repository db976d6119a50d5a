// Columns of a decoration.
#include "TKVGDecorationProduct.h"

// Reads two flags after the grid columns, in the order getQueryCols appends them; NULL counts as 0
// and gives false.
void TKVGDecorationProduct::readColumns(sqlite3_stmt* statement, int column) {
  m_movableToInventory = getIntVal(statement, column++, 0) != 0;
  m_fence = getIntVal(statement, column++, 0) != 0;
}

std::string TKVGDecorationProduct::getQueryCols() {
  return TKVGGridProduct::getQueryCols() + ",movable_to_inventory,is_fence";
}
