// Row class of each configuration category, and the category's row select.
#include "TKVGConfigurationCategory.h"

#include <cstdint>

#include "TKVGDailyLoginBonus.h"
#include "Classes/Constants/TKVGGameConstants.h"
#include "TKVGGiftCatalogItem.h"
#include "TKVGInAppItem.h"
#include "TKVGMetaJson.h"
#include "Classes/Backend/Models/TKVGNpcVisitor.h"
#include "Classes/Backend/Models/TKVGOrderClient.h"
#include "Classes/Backend/Models/TKVGQuestItem.h"
#include "Classes/Backend/Models/TKVGVideoAdsNewspaper.h"
#include "Classes/Backend/Models/TKVGVideoAdsTicket.h"

// Chooses the row class from the category id and lets the shared reader load the category's
// "items" table into objects of that class. Ids 1, 2 and 11 share one class, because the three
// kinds of pack have the same columns. A new category needs an entry here before its rows are
// read.
void TKVGConfigurationCategory::processQuery(KWSqliteDbManager* manager, sqlite3_stmt* /*statement*/,
                                             KWSqliteStatus& status, void* /*context*/, void* /*secondContext*/) {
  static const RowClass kRowClasses[] = {
      rowClass<TKVGInAppItem>(1),  // gem packs
      rowClass<TKVGInAppItem>(2),  // coin packs
      rowClass<TKVGQuestItem>(3),
      rowClass<TKVGMetaJson>(4),
      rowClass<TKVGGameConstants>(5),
      rowClass<TKVGOrderClient>(7),
      rowClass<TKVGNpcVisitor>(8),
      rowClass<TKVGGiftCatalogItem>(9),
      rowClass<TKVGDailyLoginBonus>(10),
      rowClass<TKVGInAppItem>(11),  // charity packs
      rowClass<TKVGVideoAdsTicket>(12),
      rowClass<TKVGVideoAdsNewspaper>(13),
  };
  // The result is dropped on purpose of the silent case: an id missing from the table is not
  // reported.
  readRowsOfClass(kRowClasses, manager, status, "items");
}
