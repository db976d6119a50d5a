// TKUserMessagePopUpLoader: makes TKUserMessagePopUp nodes for the layout reader.
#include "TKUserMessagePopUpLoader.h"

#include "TKUserMessagePopUp.h"

TKUserMessagePopUpLoader* TKUserMessagePopUpLoader::loader() {
  auto* made = new TKUserMessagePopUpLoader();
  made->autorelease();
  return made;
}

engine::Node* TKUserMessagePopUpLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKUserMessagePopUp::create(); }
