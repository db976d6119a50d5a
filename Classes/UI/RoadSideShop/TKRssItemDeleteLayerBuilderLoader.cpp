// TKRssItemDeleteLayerBuilderLoader: makes TKRssItemDeleteLayer nodes for the layout reader.
#include "TKRssItemDeleteLayerBuilderLoader.h"

#include "TKRssItemDeleteLayer.h"

// Supplies editor nodes to the layout reader through an autoreleased loader; the nodes come from
// create(), so they do not hold posting as getInstance() does.
TKRssItemDeleteLayerBuilderLoader* TKRssItemDeleteLayerBuilderLoader::loader() {
  auto* made = new TKRssItemDeleteLayerBuilderLoader();
  made->autorelease();
  return made;
}

engine::Node* TKRssItemDeleteLayerBuilderLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKRssItemDeleteLayer::create(); }
