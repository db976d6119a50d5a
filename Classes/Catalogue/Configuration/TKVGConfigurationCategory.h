// A category of the configuration store: its id alone chooses the row class that reads its
// "store2cat<id>items" table.
#pragma once

#include <string>

#include "Classes/Catalogue/TKVGCatalogueNode.h"
#include "virtual_goods/catalogue/VGCategory.h"

class TKVGConfigurationCategory : public TKVGCatalogueNode<VGCategory> {
 public:
  TKVGConfigurationCategory() = default;

  // Reads the rows in the class of this category's id; an id without a class (6, above 13)
  // reads nothing and logs nothing, leaving the items map empty.
  void processQuery(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status, void* context,
                    void* secondContext) override;
};
