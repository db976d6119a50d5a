// TKTutorialMessageLayerLoader: makes TKTutorialMessageLayer nodes for the layout reader.
#include "TKTutorialMessageLayerLoader.h"

#include "TKTutorialMessageLayer.h"

// Gives the layout reader an autoreleased factory whose createNode returns a fresh message layer,
// so a caller that keeps the factory must retain it.
TKTutorialMessageLayerLoader* TKTutorialMessageLayerLoader::loader() {
  auto* made = new TKTutorialMessageLayerLoader();
  made->autorelease();
  return made;
}

engine::Node* TKTutorialMessageLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKTutorialMessageLayer::create(); }
