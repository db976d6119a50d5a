// TKTrainCastConfirmPopUpLoader: makes TKTrainCastConfirmPopUp nodes for the layout reader.
#include "TKTrainCastConfirmPopUpLoader.h"

#include "TKTrainCastConfirmPopUp.h"

// Gives out an autoreleased loader whose createNode makes a new popup each time, using neither the
// parent nor the reader it is passed.
TKTrainCastConfirmPopUpLoader* TKTrainCastConfirmPopUpLoader::loader() {
  auto* made = new TKTrainCastConfirmPopUpLoader();
  made->autorelease();
  return made;
}

engine::Node* TKTrainCastConfirmPopUpLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKTrainCastConfirmPopUp::create(); }
