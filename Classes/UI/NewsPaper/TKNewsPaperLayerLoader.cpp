// TKNewsPaperLayerLoader: makes TKNewsPaperLayer nodes for the layout reader.
#include "TKNewsPaperLayerLoader.h"

#include "TKNewsPaperLayer.h"

TKNewsPaperLayerLoader* TKNewsPaperLayerLoader::loader() {
  auto* made = new TKNewsPaperLayerLoader();
  made->autorelease();
  return made;
}

engine::Node* TKNewsPaperLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKNewsPaperLayer::create(); }
