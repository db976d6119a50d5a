// TKOrderItemMenuCellLoader: makes TKOrderItemMenuCell nodes for the layout reader.
#include "TKOrderItemMenuCellLoader.h"

#include "TKOrderItemMenuCell.h"

TKOrderItemMenuCellLoader* TKOrderItemMenuCellLoader::loader() {
  auto* made = new TKOrderItemMenuCellLoader();
  made->autorelease();
  return made;
}

engine::Node* TKOrderItemMenuCellLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKOrderItemMenuCell::create(); }
