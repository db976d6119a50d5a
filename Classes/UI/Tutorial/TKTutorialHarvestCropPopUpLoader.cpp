// TKTutorialHarvestCropPopUpLoader: makes TKTutorialHarvestCropPopUp nodes for the layout reader.
#include "TKTutorialHarvestCropPopUpLoader.h"

#include "TKTutorialHarvestCropPopUp.h"

// Supplies the layout reader with harvest cards: loader() returns an autoreleased object, and
// createNode needs neither the parent nor the reader to make its card.
TKTutorialHarvestCropPopUpLoader* TKTutorialHarvestCropPopUpLoader::loader() {
  auto* made = new TKTutorialHarvestCropPopUpLoader();
  made->autorelease();
  return made;
}

engine::Node* TKTutorialHarvestCropPopUpLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKTutorialHarvestCropPopUp::create(); }
