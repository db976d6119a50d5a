// TKStorageFullPopUpLayerBuilderLoader: makes TKStorageFullPopUpLayer nodes for the layout reader.
#include "TKStorageFullPopUpLayerBuilderLoader.h"

#include "TKStorageFullPopUpLayer.h"

// Gives the layout reader an autoreleased loader whose createNode makes a new popup node on each
// call, ignoring the parent and reader passed to it.
TKStorageFullPopUpLayerBuilderLoader* TKStorageFullPopUpLayerBuilderLoader::loader() {
  auto* made = new TKStorageFullPopUpLayerBuilderLoader();
  made->autorelease();
  return made;
}

engine::Node* TKStorageFullPopUpLayerBuilderLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKStorageFullPopUpLayer::create(); }
