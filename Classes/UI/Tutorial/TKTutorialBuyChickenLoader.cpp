// TKTutorialBuyChickenLoader: makes TKTutorialBuyChicken nodes for the layout reader.
#include "TKTutorialBuyChickenLoader.h"

#include "TKTutorialBuyChicken.h"

TKTutorialBuyChickenLoader* TKTutorialBuyChickenLoader::loader() {
  auto* made = new TKTutorialBuyChickenLoader();
  made->autorelease();
  return made;
}

engine::Node* TKTutorialBuyChickenLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKTutorialBuyChicken::create(); }
