// The goods store (store 3): reads its categories as TKVGOperationsCategory.
#pragma once

#include <string>

#include "virtual_goods/catalogue/VGStore.h"

class TKVGOperationsStore : public VGStore {
 public:
  using VGStore::populate;
  TKVGOperationsStore() = default;

  void populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status, void* context,
                void* secondContext) override;
  std::string getResourceCheckPath(int16_t resourceIndex) const override;
  void processQuery(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status, void* context,
                    void* secondContext) override;
};
