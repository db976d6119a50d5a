// A category of the goods store: its id alone chooses the class of the goods read from its
// "store3cat<id>prods" table.
#pragma once

#include <string>

#include "Classes/Catalogue/TKVGCatalogueNode.h"
#include "virtual_goods/catalogue/VGCategory.h"

class TKVGOperationsCategory : public TKVGCatalogueNode<VGCategory> {
 public:
  TKVGOperationsCategory() = default;

  // Reads the goods in the class of this category's id; an id without a class reads nothing and
  // logs nothing, leaving the items map empty.
  void processQuery(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status, void* context,
                    void* secondContext) override;
};
