// Growth states of a crop.
#include "TKVGCropProduct.h"

// Keeps the low 16 bits of the column's integer, so 65537 would read as 1.
void TKVGCropProduct::readColumns(sqlite3_stmt* statement, int column) {
  m_totalStates = static_cast<uint16_t>(getIntVal(statement, column, 0));
}

std::string TKVGCropProduct::getQueryCols() { return TKVGOperationProduct::getQueryCols() + ",total_states"; }
