// Row class of each goods category, and the category's goods select.
#include "TKVGOperationsCategory.h"

#include <cstdint>

#include "TKVGBarnProduct.h"
#include "TKVGCropProduct.h"
#include "TKVGObstacleProduct.h"
#include "TKVGOutputProducts.h"

void TKVGOperationsCategory::processQuery(KWSqliteDbManager* manager, sqlite3_stmt* /*statement*/,
                                          KWSqliteStatus& status, void* /*context*/, void* /*secondContext*/) {
  static const RowClass kRowClasses[] = {
      rowClass<TKVGBarnProduct>(1),
      rowClass<TKVGCropProduct>(2),
      rowClass<TKVGOutputProducts>(3),
      rowClass<TKVGOutputProducts>(4),
      rowClass<TKVGObstacleProduct>(5),
  };
  readRowsOfClass(kRowClasses, manager, status, "prods");
}
