// TKSkipTutorialConfirmPopUpLoader: makes TKSkipTutorialConfirmPopUp nodes for the layout reader.
#include "TKSkipTutorialConfirmPopUpLoader.h"

#include "TKSkipTutorialConfirmPopUp.h"

// Factory for the layout reader: loader() gives a new autoreleased loader, and createNode ignores
// both its arguments and returns the popup's create() result.
TKSkipTutorialConfirmPopUpLoader* TKSkipTutorialConfirmPopUpLoader::loader() {
  auto* made = new TKSkipTutorialConfirmPopUpLoader();
  made->autorelease();
  return made;
}

engine::Node* TKSkipTutorialConfirmPopUpLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKSkipTutorialConfirmPopUp::create(); }
