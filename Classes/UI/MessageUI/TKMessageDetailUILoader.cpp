// TKMessageDetailUILoader: makes TKMessageDetailUI nodes for the layout reader.
#include "TKMessageDetailUILoader.h"

#include "TKMessageDetailUI.h"

TKMessageDetailUILoader* TKMessageDetailUILoader::loader() {
  auto* made = new TKMessageDetailUILoader();
  made->autorelease();
  return made;
}

engine::Node* TKMessageDetailUILoader::createNode(engine::Node*, engine::LayoutReader*) { return TKMessageDetailUI::create(); }
