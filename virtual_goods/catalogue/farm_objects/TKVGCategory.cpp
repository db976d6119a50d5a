// Row class of each farm-object category, and the category's row select.
#include "TKVGCategory.h"

#include <cstdint>

#include "KWLog.h"
#include "TKVGAnimalProduct.h"
#include "TKVGDecorationProduct.h"
#include "TKVGExpansionItem.h"
#include "TKVGFeaturedItemProduct.h"
#include "TKVGHabitantProduct.h"
#include "TKVGMakerProduct.h"
#include "TKVGObstacleItem.h"
#include "TKVGRoadsideShopProduct.h"
#include "TKVGRowUtil.h"
#include "TKVGStorageProduct.h"
#include "TKVGTreeProduct.h"

// Reads the rows of a farm-object category with the product or item class that belongs to its id.
// The base class reads the category's own row, and processQuery goes by the m_id set there, so the
// row has to come first. Ids 1 to 10 have a reader; another id ends in a log line with no rows
// read.
void TKVGCategory::populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status,
                            void* context, void* secondContext) {
  VGCategory::populate(manager, statement, status, context, secondContext);
}

// Passes the category itself to the shared rule in TKVGRowUtil, so a change there also reaches the
// configuration and goods categories.
std::string TKVGCategory::getResourceCheckPath(int16_t resourceIndex) {
  return TKVGRowUtil::resourceCheckPath(this, resourceIndex);
}

void TKVGCategory::processQuery(KWSqliteDbManager* manager, sqlite3_stmt* /*statement*/, KWSqliteStatus& status,
                                void* /*context*/, void* /*secondContext*/) {
  using Reader = void (TKVGCategory::*)(KWSqliteDbManager*, KWSqliteStatus&);
  // The row class is fixed at compile time by the reader template; this pair makes it selectable
  // by an id known at run time.
  struct RowClass {
    int32_t categoryId;
    Reader read;
  };
  // Every category reads a "prods" table, the two item classes (8 and 10) too.
  static const RowClass kRowClasses[] = {
      {1, &TKVGCategory::readRowsOf<TKVGDecorationProduct>},
      {2, &TKVGCategory::readRowsOf<TKVGHabitantProduct>},
      {3, &TKVGCategory::readRowsOf<TKVGFeaturedItemProduct>},
      {4, &TKVGCategory::readRowsOf<TKVGAnimalProduct>},
      {5, &TKVGCategory::readRowsOf<TKVGTreeProduct>},
      {6, &TKVGCategory::readRowsOf<TKVGMakerProduct>},
      {7, &TKVGCategory::readRowsOf<TKVGStorageProduct>},
      {8, &TKVGCategory::readRowsOf<TKVGObstacleItem>},
      {9, &TKVGCategory::readRowsOf<TKVGRoadsideShopProduct>},
      {10, &TKVGCategory::readRowsOf<TKVGExpansionItem>},
  };
  for (const RowClass& rowClass : kRowClasses) {
    // For category 4 the fourth entry matches, the animal reader runs and the method returns
    // before the log line below.
    if (rowClass.categoryId == m_id) {
      (this->*rowClass.read)(manager, status);
      return;
    }
  }
  // Reached when no entry matched. The status is left as it was, so the caller sees no error.
  KWLog::log("\n LOG: Invalid CategoryId %d", m_id);
}
