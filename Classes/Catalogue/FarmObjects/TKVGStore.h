// Store 1, the farm objects: reads its categories as TKVGCategory.
#pragma once

#include <string>

#include "virtual_goods/catalogue/VGStore.h"

class TKVGStore : public VGStore {
 public:
  using VGStore::populate;
  TKVGStore() = default;

  void populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status, void* context,
                void* secondContext) override;
  std::string getResourceCheckPath(int16_t resourceIndex) const override;
  // Selects the store's categories; the statement and contexts are those of the store row, unused.
  void processQuery(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status, void* context,
                    void* secondContext) override;
};
