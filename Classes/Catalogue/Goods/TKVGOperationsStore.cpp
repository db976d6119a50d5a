// Category select of the goods store.
#include "TKVGOperationsStore.h"

#include "TKVGOperationsCategory.h"
#include "Classes/Catalogue/FarmObjects/TKVGRowUtil.h"

// Hands the store's own row to the base unchanged, while processQuery runs a separate read that
// makes each category a TKVGOperationsCategory. The resource check path comes from the shared row
// helper, given this store and the index.
void TKVGOperationsStore::populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status,
                                   void* context, void* secondContext) {
  VGStore::populate(manager, statement, status, context, secondContext);
}

std::string TKVGOperationsStore::getResourceCheckPath(int16_t resourceIndex) const {
  return TKVGRowUtil::resourceCheckPath(this, resourceIndex);
}

void TKVGOperationsStore::processQuery(KWSqliteDbManager* manager, sqlite3_stmt* /*statement*/,
                                       KWSqliteStatus& status, void* /*context*/, void* /*secondContext*/) {
  readCategories<TKVGOperationsCategory>(manager, status);
}
