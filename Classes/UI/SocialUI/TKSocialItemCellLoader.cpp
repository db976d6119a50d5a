// TKSocialItemCellLoader: makes TKSocialItemCell nodes for the layout reader.
#include "TKSocialItemCellLoader.h"

#include "TKSocialItemCell.h"

TKSocialItemCellLoader* TKSocialItemCellLoader::loader() {
  auto* made = new TKSocialItemCellLoader();
  made->autorelease();
  return made;
}

engine::Node* TKSocialItemCellLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKSocialItemCell::create(); }
