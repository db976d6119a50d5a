// A category of the goods store: its id alone chooses the class of the goods read from its
// "store3cat<id>prods" table.
#pragma once

#include <string>

#include "virtual_goods/catalogue/VGCategory.h"

class TKVGOperationsCategory : public VGCategory {
 public:
  using VGCategory::populate;
  TKVGOperationsCategory() = default;

  void populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status, void* context,
                void* secondContext) override;
  std::string getResourceCheckPath(int16_t resourceIndex) const override;
  // Reads the goods in the class of this category's id; an id without a class reads nothing and
  // logs nothing, leaving the items map empty.
  void processQuery(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status, void* context,
                    void* secondContext) override;
};
