// TKMysteryBoxLoader: makes TKMysteryBox nodes for the layout reader.
#include "TKMysteryBoxLoader.h"

#include "TKMysteryBox.h"

TKMysteryBoxLoader* TKMysteryBoxLoader::loader() {
  auto* made = new TKMysteryBoxLoader();
  made->autorelease();
  return made;
}

engine::Node* TKMysteryBoxLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKMysteryBox::create(); }
