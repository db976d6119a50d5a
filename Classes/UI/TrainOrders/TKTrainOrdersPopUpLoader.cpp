// TKTrainOrdersPopUpLoader: makes TKTrainOrdersPopUp nodes for the layout reader.
#include "TKTrainOrdersPopUpLoader.h"

#include "TKTrainOrdersPopUp.h"

TKTrainOrdersPopUpLoader* TKTrainOrdersPopUpLoader::loader() {
  auto* made = new TKTrainOrdersPopUpLoader();
  made->autorelease();
  return made;
}

engine::Node* TKTrainOrdersPopUpLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKTrainOrdersPopUp::create(); }
