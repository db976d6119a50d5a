// Type column of a tool.
#include "TKVGObstacleProduct.h"

// Keeps the low 16 bits of the type column, so 65536 would read as 0.
void TKVGObstacleProduct::readColumns(sqlite3_stmt* statement, int column) {
  m_type = static_cast<uint16_t>(getIntVal(statement, column, 0));
}

std::string TKVGObstacleProduct::getQueryCols() { return TKVGStorageOperationProduct::getQueryCols() + ",type"; }
