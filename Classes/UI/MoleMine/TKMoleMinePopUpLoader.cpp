// TKMoleMinePopUpLoader: makes TKMoleMinePopUp nodes for the layout reader.
#include "TKMoleMinePopUpLoader.h"

#include "TKMoleMinePopUp.h"

TKMoleMinePopUpLoader* TKMoleMinePopUpLoader::loader() {
  auto* made = new TKMoleMinePopUpLoader();
  made->autorelease();
  return made;
}

engine::Node* TKMoleMinePopUpLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKMoleMinePopUp::create(); }
