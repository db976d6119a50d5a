// TKGiftBoxLoader: makes TKGiftBox nodes for the layout reader.
#include "TKGiftBoxLoader.h"

#include "TKGiftBox.h"

TKGiftBoxLoader* TKGiftBoxLoader::loader() {
  auto* made = new TKGiftBoxLoader();
  made->autorelease();
  return made;
}

engine::Node* TKGiftBoxLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKGiftBox::create(); }
