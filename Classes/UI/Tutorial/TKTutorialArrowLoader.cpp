// TKTutorialArrowLoader: makes TKTutorialArrow nodes for the layout reader.
#include "TKTutorialArrowLoader.h"

#include "TKTutorialArrow.h"

TKTutorialArrowLoader* TKTutorialArrowLoader::loader() {
  auto* made = new TKTutorialArrowLoader();
  made->autorelease();
  return made;
}

engine::Node* TKTutorialArrowLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKTutorialArrow::create(); }
