// A category of the configuration store: its id alone chooses the row class that reads its
// "store2cat<id>items" table.
#pragma once

#include <string>

#include "virtual_goods/catalogue/VGCategory.h"

class TKVGConfigurationCategory : public VGCategory {
 public:
  using VGCategory::populate;
  TKVGConfigurationCategory() = default;

  void populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status, void* context,
                void* secondContext) override;
  std::string getResourceCheckPath(int16_t resourceIndex) const override;
  // Reads the rows in the class of this category's id; an id without a class (6, above 13)
  // reads nothing and logs nothing, leaving the items map empty.
  void processQuery(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status, void* context,
                    void* secondContext) override;
};
