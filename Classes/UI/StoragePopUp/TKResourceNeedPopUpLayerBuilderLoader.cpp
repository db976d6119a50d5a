// TKResourceNeedPopUpLayerBuilderLoader: makes TKResourceNeedPopUpLayer nodes for the layout reader.
#include "TKResourceNeedPopUpLayerBuilderLoader.h"

#include "TKResourceNeedPopUpLayer.h"

// The loader is autoreleased, so a caller that keeps it must retain it.
TKResourceNeedPopUpLayerBuilderLoader* TKResourceNeedPopUpLayerBuilderLoader::loader() {
  auto* made = new TKResourceNeedPopUpLayerBuilderLoader();
  made->autorelease();
  return made;
}

// The parent and reader are not needed; records and calling layer are set later, by the popup's
// getInstance.
engine::Node* TKResourceNeedPopUpLayerBuilderLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKResourceNeedPopUpLayer::create(); }
