// TKLevelUpCellLoader: makes TKLevelUpCell nodes for the layout reader.
#include "TKLevelUpCellLoader.h"

#include "TKLevelUpCell.h"

TKLevelUpCellLoader* TKLevelUpCellLoader::loader() {
  auto* made = new TKLevelUpCellLoader();
  made->autorelease();
  return made;
}

engine::Node* TKLevelUpCellLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKLevelUpCell::create(); }
