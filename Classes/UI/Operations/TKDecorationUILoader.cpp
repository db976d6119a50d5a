// TKDecorationUILoader: makes TKDecorationUI nodes for the layout reader.
#include "TKDecorationUILoader.h"

#include "TKDecorationUI.h"

TKDecorationUILoader* TKDecorationUILoader::loader() {
  auto* made = new TKDecorationUILoader();
  made->autorelease();
  return made;
}

engine::Node* TKDecorationUILoader::createNode(engine::Node*, engine::LayoutReader*) { return TKDecorationUI::create(); }
