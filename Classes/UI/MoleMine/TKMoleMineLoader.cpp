// TKMoleMineLoader: makes TKMoleMine nodes for the layout reader.
#include "TKMoleMineLoader.h"

#include "TKMoleMine.h"

TKMoleMineLoader* TKMoleMineLoader::loader() {
  auto* made = new TKMoleMineLoader();
  made->autorelease();
  return made;
}

engine::Node* TKMoleMineLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKMoleMine::create(); }
