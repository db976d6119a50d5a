// A category of the farm-object store: its id alone chooses the row class that reads its
// "store1cat<id>prods" table.
#pragma once

#include <string>

#include "Classes/Catalogue/TKVGCatalogueNode.h"
#include "virtual_goods/catalogue/VGCategory.h"

class TKVGCategory : public TKVGCatalogueNode<VGCategory> {
 public:
  TKVGCategory() = default;

  // Selects the rows into the class of this category's id; an unknown id is logged and reads
  // nothing, leaving the items map empty.
  void processQuery(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status, void* context,
                    void* secondContext) override;
};
