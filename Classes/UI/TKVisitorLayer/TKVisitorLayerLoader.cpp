// TKVisitorLayerLoader: makes TKVisitorLayer nodes for the layout reader.
#include "TKVisitorLayerLoader.h"

#include "TKVisitorLayer.h"

TKVisitorLayerLoader* TKVisitorLayerLoader::loader() {
  auto* made = new TKVisitorLayerLoader();
  made->autorelease();
  return made;
}

engine::Node* TKVisitorLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKVisitorLayer::create(); }
