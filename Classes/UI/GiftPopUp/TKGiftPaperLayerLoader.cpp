// TKGiftPaperLayerLoader: makes TKGiftPaperLayer nodes for the layout reader.
#include "TKGiftPaperLayerLoader.h"

#include "TKGiftPaperLayer.h"

TKGiftPaperLayerLoader* TKGiftPaperLayerLoader::loader() {
  auto* made = new TKGiftPaperLayerLoader();
  made->autorelease();
  return made;
}

engine::Node* TKGiftPaperLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKGiftPaperLayer::create(); }
