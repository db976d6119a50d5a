// TKInAppPopUpLoader: makes TKInAppPopUp nodes for the layout reader.
#include "TKInAppPopUpLoader.h"

#include "TKInAppPopUp.h"

TKInAppPopUpLoader* TKInAppPopUpLoader::loader() {
  auto* made = new TKInAppPopUpLoader();
  made->autorelease();
  return made;
}

engine::Node* TKInAppPopUpLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKInAppPopUp::create(); }
