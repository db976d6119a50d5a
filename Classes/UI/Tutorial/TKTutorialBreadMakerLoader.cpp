// TKTutorialBreadMakerLoader: makes TKTutorialBreadMaker nodes for the layout reader.
#include "TKTutorialBreadMakerLoader.h"

#include "TKTutorialBreadMaker.h"

TKTutorialBreadMakerLoader* TKTutorialBreadMakerLoader::loader() {
  auto* made = new TKTutorialBreadMakerLoader();
  made->autorelease();
  return made;
}

engine::Node* TKTutorialBreadMakerLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKTutorialBreadMaker::create(); }
