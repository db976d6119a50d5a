// Row class of each configuration category, and the category's row select.
#include "TKVGConfigurationCategory.h"

#include <cstdint>

#include "TKVGDailyLoginBonus.h"
#include "TKVGGameConstants.h"
#include "TKVGGiftCatalogItem.h"
#include "TKVGInAppItem.h"
#include "TKVGMetaJson.h"
#include "TKVGNpcVisitor.h"
#include "TKVGOrderClient.h"
#include "TKVGQuestItem.h"
#include "TKVGRowUtil.h"
#include "TKVGVideoAdsNewspaper.h"
#include "TKVGVideoAdsTicket.h"

// Reads the items of a configuration category with a row class picked by the category's id. The
// base class reads the category row into m_id and the other fields; processQuery then looks that
// id up in a table of member function pointers and runs the one reader it finds. The id must
// therefore be set before processQuery runs.
void TKVGConfigurationCategory::populate(KWSqliteDbManager* manager, sqlite3_stmt* statement,
                                         KWSqliteStatus& status, void* context, void* secondContext) {
  VGCategory::populate(manager, statement, status, context, secondContext);
}

// The path rule lives in TKVGRowUtil, which the farm-object and goods categories call in the same
// way.
std::string TKVGConfigurationCategory::getResourceCheckPath(int16_t resourceIndex) {
  return TKVGRowUtil::resourceCheckPath(this, resourceIndex);
}

void TKVGConfigurationCategory::processQuery(KWSqliteDbManager* manager, sqlite3_stmt* /*statement*/,
                                             KWSqliteStatus& status, void* /*context*/, void* /*secondContext*/) {
  using Reader = void (TKVGConfigurationCategory::*)(KWSqliteDbManager*, KWSqliteStatus&);
  // Pairs a category id with the reader instantiated for its row class; the reader is a member
  // pointer and so needs an object to run on.
  struct RowClass {
    int32_t categoryId;
    Reader read;
  };
  // A new category needs a line here. Ids may share a class, as 1, 2 and 11 do, and the ids need
  // not be continuous: there is no entry for 6.
  static const RowClass kRowClasses[] = {
      {1, &TKVGConfigurationCategory::readItemsOf<TKVGInAppItem>},  // gem packs
      {2, &TKVGConfigurationCategory::readItemsOf<TKVGInAppItem>},  // coin packs
      {3, &TKVGConfigurationCategory::readItemsOf<TKVGQuestItem>},
      {4, &TKVGConfigurationCategory::readItemsOf<TKVGMetaJson>},
      {5, &TKVGConfigurationCategory::readItemsOf<TKVGGameConstants>},
      {7, &TKVGConfigurationCategory::readItemsOf<TKVGOrderClient>},
      {8, &TKVGConfigurationCategory::readItemsOf<TKVGNpcVisitor>},
      {9, &TKVGConfigurationCategory::readItemsOf<TKVGGiftCatalogItem>},
      {10, &TKVGConfigurationCategory::readItemsOf<TKVGDailyLoginBonus>},
      {11, &TKVGConfigurationCategory::readItemsOf<TKVGInAppItem>},  // charity packs
      {12, &TKVGConfigurationCategory::readItemsOf<TKVGVideoAdsTicket>},
      {13, &TKVGConfigurationCategory::readItemsOf<TKVGVideoAdsNewspaper>},
  };
  for (const RowClass& rowClass : kRowClasses) {
    // The first match ends the search, so an id must stand in the table once. For id 6 or 14 the
    // loop runs out, no items are read, and neither the status nor the log tells of it.
    if (rowClass.categoryId == m_id) {
      (this->*rowClass.read)(manager, status);
      return;
    }
  }
}
