// TKTrainOrderItemMenuCellLoader: makes TKTrainOrderItemMenuCell nodes for the layout reader.
#include "TKTrainOrderItemMenuCellLoader.h"

#include "TKTrainOrderItemMenuCell.h"

// Supplies the layout reader with a fresh, autoreleased TKTrainOrderItemMenuCell node on each
// createNode call; the loader handed out by loader() is itself autoreleased.
TKTrainOrderItemMenuCellLoader* TKTrainOrderItemMenuCellLoader::loader() {
  auto* made = new TKTrainOrderItemMenuCellLoader();
  made->autorelease();
  return made;
}

engine::Node* TKTrainOrderItemMenuCellLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKTrainOrderItemMenuCell::create(); }
