// TKTutorialCommonPopUpLoader: makes TKTutorialCommonPopUp nodes for the layout reader.
#include "TKTutorialCommonPopUpLoader.h"

#include "TKTutorialCommonPopUp.h"

// Hands the layout reader autoreleased loaders, so whoever keeps one must retain it; createNode
// ignores both arguments and passes on a none from create().
TKTutorialCommonPopUpLoader* TKTutorialCommonPopUpLoader::loader() {
  auto* made = new TKTutorialCommonPopUpLoader();
  made->autorelease();
  return made;
}

engine::Node* TKTutorialCommonPopUpLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKTutorialCommonPopUp::create(); }
