// TKRoadSideItemSelectionCellLoader: makes TKRoadSideItemSelectionCell nodes for the layout reader.
#include "TKRoadSideItemSelectionCellLoader.h"

#include "TKRoadSideItemSelectionCell.h"

// Gives the layout reader an autoreleased loader whose createNode returns a bare cell; count
// styling is left to the cell's own getInstance.
TKRoadSideItemSelectionCellLoader* TKRoadSideItemSelectionCellLoader::loader() {
  auto* made = new TKRoadSideItemSelectionCellLoader();
  made->autorelease();
  return made;
}

engine::Node* TKRoadSideItemSelectionCellLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKRoadSideItemSelectionCell::create(); }
