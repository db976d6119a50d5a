// Columns of an order client.
#include "TKVGOrderClient.h"

void TKVGOrderClient::readColumns(sqlite3_stmt* statement, int column) {
  m_xpMultiplier = getDoubleVal(statement, column++, 1.0);  // NULL reads 0
  m_coinMultiplier = getDoubleVal(statement, column++, 1.0);
}
