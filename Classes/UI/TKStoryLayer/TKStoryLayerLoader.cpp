// TKStoryLayerLoader: makes TKStoryLayer nodes for the layout reader.
#include "TKStoryLayerLoader.h"

#include "TKStoryLayer.h"

TKStoryLayerLoader* TKStoryLayerLoader::loader() {
  auto* made = new TKStoryLayerLoader();
  made->autorelease();
  return made;
}

engine::Node* TKStoryLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKStoryLayer::create(); }
