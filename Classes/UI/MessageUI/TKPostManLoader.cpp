// TKPostManLoader: makes TKPostMan nodes for the layout reader.
#include "TKPostManLoader.h"

#include "TKPostMan.h"

TKPostManLoader* TKPostManLoader::loader() {
  auto* made = new TKPostManLoader();
  made->autorelease();
  return made;
}

engine::Node* TKPostManLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKPostMan::create(); }
