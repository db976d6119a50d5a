// Columns of an order client.
#include "TKVGOrderClient.h"

#include "Classes/Catalogue/FarmObjects/TKVGRowUtil.h"

void TKVGOrderClient::populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status,
                               void* context, void* secondContext) {
  VGItem::populate(manager, statement, status, context, secondContext);
  int column = VGItem::getQueryColCount();
  m_xpMultiplier = getDoubleVal(statement, column++, 1.0);  // NULL reads 0
  m_coinMultiplier = getDoubleVal(statement, column++, 1.0);
}

std::string TKVGOrderClient::getResourceCheckPath(int16_t resourceIndex) const {
  return TKVGRowUtil::resourceCheckPath(this, resourceIndex);
}
