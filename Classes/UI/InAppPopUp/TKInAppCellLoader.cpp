// TKInAppCellLoader: makes TKInAppCell nodes for the layout reader.
#include "TKInAppCellLoader.h"

#include "TKInAppCell.h"

TKInAppCellLoader* TKInAppCellLoader::loader() {
  auto* made = new TKInAppCellLoader();
  made->autorelease();
  return made;
}

engine::Node* TKInAppCellLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKInAppCell::create(); }
