// TKMakerCCBLoader: makes TKMakerCCB nodes for the layout reader.
#include "TKMakerCCBLoader.h"

#include "TKMakerCCB.h"

TKMakerCCBLoader* TKMakerCCBLoader::loader() {
  auto* made = new TKMakerCCBLoader();
  made->autorelease();
  return made;
}

engine::Node* TKMakerCCBLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKMakerCCB::create(); }
