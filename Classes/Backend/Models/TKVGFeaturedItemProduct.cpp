// A featured item reads exactly the grid product's columns.
#include "TKVGFeaturedItemProduct.h"

void TKVGFeaturedItemProduct::populate(KWSqliteDbManager* manager, sqlite3_stmt* statement,
                                       KWSqliteStatus& status, void* context, void* secondContext) {
  TKVGGridProduct::populate(manager, statement, status, context, secondContext);
}
