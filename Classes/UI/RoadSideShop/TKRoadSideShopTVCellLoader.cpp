// TKRoadSideShopTVCellLoader: makes TKRoadSideShopTVCell nodes for the layout reader.
#include "TKRoadSideShopTVCellLoader.h"

#include "TKRoadSideShopTVCell.h"

TKRoadSideShopTVCellLoader* TKRoadSideShopTVCellLoader::loader() {
  auto* made = new TKRoadSideShopTVCellLoader();
  made->autorelease();
  return made;
}

engine::Node* TKRoadSideShopTVCellLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKRoadSideShopTVCell::create(); }
