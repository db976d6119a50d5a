// TKTrainNextOrdersPopUpLoader: makes TKTrainNextOrdersPopUp nodes for the layout reader.
#include "TKTrainNextOrdersPopUpLoader.h"

#include "TKTrainNextOrdersPopUp.h"

// Supplies the layout reader with a fresh, autoreleased TKTrainNextOrdersPopUp node on each
// createNode call; the loader handed out by loader() is itself autoreleased.
TKTrainNextOrdersPopUpLoader* TKTrainNextOrdersPopUpLoader::loader() {
  auto* made = new TKTrainNextOrdersPopUpLoader();
  made->autorelease();
  return made;
}

engine::Node* TKTrainNextOrdersPopUpLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKTrainNextOrdersPopUp::create(); }
