// The farm-object store row and its category select.
#include "TKVGStore.h"

#include "TKVGCategory.h"
#include "TKVGRowUtil.h"

// Hands the store row to the base reader and loads the store's categories as TKVGCategory objects.
// The category read works through the manager and reports into status; it uses neither the
// statement nor the contexts passed to processQuery.
void TKVGStore::populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status,
                         void* context, void* secondContext) {
  VGStore::populate(manager, statement, status, context, secondContext);
}

std::string TKVGStore::getResourceCheckPath(int16_t resourceIndex) const {
  return TKVGRowUtil::resourceCheckPath(this, resourceIndex);
}

void TKVGStore::processQuery(KWSqliteDbManager* manager, sqlite3_stmt* /*statement*/, KWSqliteStatus& status,
                             void* /*context*/, void* /*secondContext*/) {
  readCategories<TKVGCategory>(manager, status);
}
