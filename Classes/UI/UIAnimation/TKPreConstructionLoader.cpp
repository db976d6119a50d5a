// TKPreConstructionLoader: makes TKPreConstruction nodes for the layout reader.
#include "TKPreConstructionLoader.h"

#include "TKPreConstruction.h"

TKPreConstructionLoader* TKPreConstructionLoader::loader() {
  auto* made = new TKPreConstructionLoader();
  made->autorelease();
  return made;
}

engine::Node* TKPreConstructionLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKPreConstruction::create(); }
