// A configuration row that exists for its key and its resource folder, which holds a JSON data
// file ("2_4_1" the level table, for example).
#pragma once

#include <string>

#include "Classes/Catalogue/TKVGCatalogueNode.h"
#include "virtual_goods/catalogue/VGItem.h"

class TKVGMetaJson : public TKVGCatalogueNode<VGItem> {
 public:
  TKVGMetaJson() = default;

  static std::string getQueryCols() { return VGItem::getQueryCols(); }
};
