// TKGiftConfirmationPopUpLoader: makes TKGiftConfirmationPopUp nodes for the layout reader.
#include "TKGiftConfirmationPopUpLoader.h"

#include "TKGiftConfirmationPopUp.h"

// Hands the layout reader an autoreleased loader whose createNode returns a fresh
// TKGiftConfirmationPopUp and ignores both the parent and the reader it is given.
TKGiftConfirmationPopUpLoader* TKGiftConfirmationPopUpLoader::loader() {
  auto* made = new TKGiftConfirmationPopUpLoader();
  made->autorelease();
  return made;
}

engine::Node* TKGiftConfirmationPopUpLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKGiftConfirmationPopUp::create(); }
