// TKWriteCustomMessagePopUpLoader: makes TKWriteCustomMessagePopUp nodes for the layout reader.
#include "TKWriteCustomMessagePopUpLoader.h"

#include "TKWriteCustomMessagePopUp.h"

// Supplies an autoreleased loader whose createNode ignores parent and reader and returns a new
// popup from create(), ready for the layout reader to fill.
TKWriteCustomMessagePopUpLoader* TKWriteCustomMessagePopUpLoader::loader() {
  auto* made = new TKWriteCustomMessagePopUpLoader();
  made->autorelease();
  return made;
}

engine::Node* TKWriteCustomMessagePopUpLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKWriteCustomMessagePopUp::create(); }
