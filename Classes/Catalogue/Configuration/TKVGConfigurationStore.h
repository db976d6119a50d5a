// The configuration store (store 2): reads its categories as TKVGConfigurationCategory.
#pragma once

#include <string>

#include "virtual_goods/catalogue/VGStore.h"

class TKVGConfigurationStore : public VGStore {
 public:
  using VGStore::populate;
  TKVGConfigurationStore() = default;

  void populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status, void* context,
                void* secondContext) override;
  std::string getResourceCheckPath(int16_t resourceIndex) const override;
  void processQuery(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status, void* context,
                    void* secondContext) override;
};
