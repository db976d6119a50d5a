// Row class of each farm-object category, and the category's row select.
#include "TKVGCategory.h"

#include <cstdint>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "TKVGAnimalProduct.h"
#include "TKVGDecorationProduct.h"
#include "TKVGExpansionItem.h"
#include "Classes/Backend/Models/TKVGFeaturedItemProduct.h"
#include "TKVGHabitantProduct.h"
#include "TKVGMakerProduct.h"
#include "TKVGObstacleItem.h"
#include "Classes/Backend/Models/TKVGRoadsideShopProduct.h"
#include "TKVGStorageProduct.h"
#include "TKVGTreeProduct.h"

void TKVGCategory::processQuery(KWSqliteDbManager* manager, sqlite3_stmt* /*statement*/, KWSqliteStatus& status,
                                void* /*context*/, void* /*secondContext*/) {
  // Every category reads a "prods" table, the two item classes (8 and 10) too.
  static const RowClass kRowClasses[] = {
      rowClass<TKVGDecorationProduct>(1),
      rowClass<TKVGHabitantProduct>(2),
      rowClass<TKVGFeaturedItemProduct>(3),
      rowClass<TKVGAnimalProduct>(4),
      rowClass<TKVGTreeProduct>(5),
      rowClass<TKVGMakerProduct>(6),
      rowClass<TKVGStorageProduct>(7),
      rowClass<TKVGObstacleItem>(8),
      rowClass<TKVGRoadsideShopProduct>(9),
      rowClass<TKVGExpansionItem>(10),
  };
  if (!readRowsOfClass(kRowClasses, manager, status, "prods")) KWLog::log("\n LOG: Invalid CategoryId %d", m_id);
}
