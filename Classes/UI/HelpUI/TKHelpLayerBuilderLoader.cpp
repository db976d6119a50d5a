// TKHelpLayerBuilderLoader: makes TKHelpLayer nodes for the layout reader.
#include "TKHelpLayerBuilderLoader.h"

#include "TKHelpLayer.h"

TKHelpLayerBuilderLoader* TKHelpLayerBuilderLoader::loader() {
  auto* made = new TKHelpLayerBuilderLoader();
  made->autorelease();
  return made;
}

engine::Node* TKHelpLayerBuilderLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKHelpLayer::create(); }
