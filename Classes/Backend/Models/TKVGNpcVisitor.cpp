// Columns of a visitor kind.
#include "TKVGNpcVisitor.h"

#include "virtual_goods/VGLoadUtil.h"

// Reads the five columns that a visitor kind adds to the base item, in the order in which
// getQueryCols names them. A new column needs the same place in both and a higher count in
// getQueryColCount.
void TKVGNpcVisitor::readColumns(sqlite3_stmt* statement, int column) {
  m_dialogText = getStringVal(statement, column++, "");
  m_walkingSpeed = getDoubleVal(statement, column++, 0.0);
  m_idleInterval = getDoubleVal(statement, column++, 0.0);
  m_successRate = getIntVal(statement, column++, 0);
  m_coinMultiplier = getDoubleVal(statement, column++, 0.0);
}

std::string TKVGNpcVisitor::getQueryCols() {
  return VGItem::getQueryCols() + "," + VGLoadUtil::getLocalName("dialog_text") +
         ", walking_speed, idle_interval, success_rate, coin_multiplier";
}
