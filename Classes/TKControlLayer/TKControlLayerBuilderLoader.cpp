// TKControlLayerBuilderLoader: makes TKControlLayer nodes for the layout reader.
#include "TKControlLayerBuilderLoader.h"

#include "TKControlLayer.h"

TKControlLayerBuilderLoader* TKControlLayerBuilderLoader::loader() {
  auto* made = new TKControlLayerBuilderLoader();
  made->autorelease();
  return made;
}

engine::Node* TKControlLayerBuilderLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKControlLayer::create(); }
