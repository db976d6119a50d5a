// TKVideoNotAvailablePopUpLoader: makes TKVideoNotAvailablePopUp nodes for the layout reader.
#include "TKVideoNotAvailablePopUpLoader.h"

#include "TKVideoNotAvailablePopUp.h"

// Supplies an autoreleased loader whose createNode ignores parent and reader and returns a bare
// popup, its texts still unset.
TKVideoNotAvailablePopUpLoader* TKVideoNotAvailablePopUpLoader::loader() {
  auto* made = new TKVideoNotAvailablePopUpLoader();
  made->autorelease();
  return made;
}

engine::Node* TKVideoNotAvailablePopUpLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKVideoNotAvailablePopUp::create(); }
