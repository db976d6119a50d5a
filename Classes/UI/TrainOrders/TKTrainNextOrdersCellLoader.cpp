// TKTrainNextOrdersCellLoader: makes TKTrainNextOrdersCell nodes for the layout reader.
#include "TKTrainNextOrdersCellLoader.h"

#include "TKTrainNextOrdersCell.h"

// Gives out an autoreleased loader whose createNode makes a new, still empty row; updateCell fills
// in its goods later.
TKTrainNextOrdersCellLoader* TKTrainNextOrdersCellLoader::loader() {
  auto* made = new TKTrainNextOrdersCellLoader();
  made->autorelease();
  return made;
}

engine::Node* TKTrainNextOrdersCellLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKTrainNextOrdersCell::create(); }
