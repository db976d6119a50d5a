// TKTreeUILoader: makes TKTreeUI nodes for the layout reader.
#include "TKTreeUILoader.h"

#include "TKTreeUI.h"

TKTreeUILoader* TKTreeUILoader::loader() {
  auto* made = new TKTreeUILoader();
  made->autorelease();
  return made;
}

engine::Node* TKTreeUILoader::createNode(engine::Node*, engine::LayoutReader*) { return TKTreeUI::create(); }
