// TKResourceNeededCellLoader: makes TKResourceNeededCell nodes for the layout reader.
#include "TKResourceNeededCellLoader.h"

#include "TKResourceNeededCell.h"

TKResourceNeededCellLoader* TKResourceNeededCellLoader::loader() {
  auto* made = new TKResourceNeededCellLoader();
  made->autorelease();
  return made;
}

engine::Node* TKResourceNeededCellLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKResourceNeededCell::create(); }
