// Base columns only, and the resource check file.
#include "TKVGMetaJson.h"

#include "Classes/Catalogue/FarmObjects/TKVGRowUtil.h"

// Passes population unchanged to VGItem, so a row carries just the base columns, and gets its
// resource check path from TKVGRowUtil for the given index.
void TKVGMetaJson::populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status,
                            void* context, void* secondContext) {
  VGItem::populate(manager, statement, status, context, secondContext);
}

std::string TKVGMetaJson::getResourceCheckPath(int16_t resourceIndex) const {
  return TKVGRowUtil::resourceCheckPath(this, resourceIndex);
}
