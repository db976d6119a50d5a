// Category select of the configuration store.
#include "TKVGConfigurationStore.h"

#include "TKVGConfigurationCategory.h"
#include "Classes/Catalogue/FarmObjects/TKVGRowUtil.h"

// Reads the configuration store through the shared store code: population goes unchanged to
// VGStore, the category select runs readCategories with TKVGConfigurationCategory as the row type,
// and the resource check path comes from TKVGRowUtil for the given index.
void TKVGConfigurationStore::populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status,
                                      void* context, void* secondContext) {
  VGStore::populate(manager, statement, status, context, secondContext);
}

std::string TKVGConfigurationStore::getResourceCheckPath(int16_t resourceIndex) const {
  return TKVGRowUtil::resourceCheckPath(this, resourceIndex);
}

void TKVGConfigurationStore::processQuery(KWSqliteDbManager* manager, sqlite3_stmt* /*statement*/,
                                          KWSqliteStatus& status, void* /*context*/, void* /*secondContext*/) {
  readCategories<TKVGConfigurationCategory>(manager, status);
}
