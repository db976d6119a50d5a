// Columns of a land expansion.
#include "TKVGExpansionItem.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "Classes/Backend/Models/TKVGOperationInformation.h"
#include "TKVGRowUtil.h"
#include "virtual_goods/VGLoadUtil.h"

// Loads a land expansion's own columns after those of the grid item, by position, so readColumns
// and getQueryCols must change together. The items needed for unlocking become a list of
// TKVGOperationInformation objects owned by the row.
TKVGExpansionItem::~TKVGExpansionItem() = default;

void TKVGExpansionItem::readColumns(sqlite3_stmt* statement, int column) {
  m_minVersion = getIntVal(statement, column++, 0);
  // A NULL column leaves this list null, so users must check it before counting.
  m_unlockInformation =
      KWRef<KWArray>::adopt(TKVGRowUtil::readColumnListN<TKVGOperationInformation>(statement, column++));
  m_unlockLevel = getIntVal(statement, column++, 0);
  m_description = getStringVal(statement, column++, "");
  m_xp = getIntVal(statement, column++, 0);
}

std::string TKVGExpansionItem::getQueryCols() {
  // The description has no underscore of its own before the language suffix.
  return TKVGGridItem::getQueryCols() + ",min_version,unlock_info,unlock_level," +
         VGLoadUtil::getLocalName("description") + ",xp";
}
