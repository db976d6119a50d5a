// TKShopCellLoader: makes TKShopCell nodes for the layout reader.
#include "TKShopCellLoader.h"

#include "TKShopCell.h"

TKShopCellLoader* TKShopCellLoader::loader() {
  auto* made = new TKShopCellLoader();
  made->autorelease();
  return made;
}

engine::Node* TKShopCellLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKShopCell::create(); }
