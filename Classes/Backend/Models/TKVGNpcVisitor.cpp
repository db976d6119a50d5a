// Columns of a visitor kind.
#include "TKVGNpcVisitor.h"

#include "Classes/Catalogue/FarmObjects/TKVGRowUtil.h"
#include "virtual_goods/VGLoadUtil.h"

void TKVGNpcVisitor::populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status,
                              void* context, void* secondContext) {
  VGItem::populate(manager, statement, status, context, secondContext);
  int column = VGItem::getQueryColCount();
  m_dialogText = getStringVal(statement, column++, "");
  m_walkingSpeed = getDoubleVal(statement, column++, 0.0);
  m_idleInterval = getDoubleVal(statement, column++, 0.0);
  m_successRate = getIntVal(statement, column++, 0);
  m_coinMultiplier = getDoubleVal(statement, column++, 0.0);
}

std::string TKVGNpcVisitor::getResourceCheckPath(int16_t resourceIndex) const {
  return TKVGRowUtil::resourceCheckPath(this, resourceIndex);
}

std::string TKVGNpcVisitor::getQueryCols() {
  return VGItem::getQueryCols() + "," + VGLoadUtil::getLocalName("dialog_text") +
         ", walking_speed, idle_interval, success_rate, coin_multiplier";
}
