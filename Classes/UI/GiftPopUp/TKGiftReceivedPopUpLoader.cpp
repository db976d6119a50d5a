// TKGiftReceivedPopUpLoader: makes TKGiftReceivedPopUp nodes for the layout reader.
#include "TKGiftReceivedPopUpLoader.h"

#include "TKGiftReceivedPopUp.h"

TKGiftReceivedPopUpLoader* TKGiftReceivedPopUpLoader::loader() {
  auto* made = new TKGiftReceivedPopUpLoader();
  made->autorelease();
  return made;
}

engine::Node* TKGiftReceivedPopUpLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKGiftReceivedPopUp::create(); }
