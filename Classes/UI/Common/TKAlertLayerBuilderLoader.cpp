// TKAlertLayerBuilderLoader: makes TKAlertLayer nodes for the layout reader.
#include "TKAlertLayerBuilderLoader.h"

#include "TKAlertLayer.h"

TKAlertLayerBuilderLoader* TKAlertLayerBuilderLoader::loader() {
  auto* made = new TKAlertLayerBuilderLoader();
  made->autorelease();
  return made;
}

engine::Node* TKAlertLayerBuilderLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKAlertLayer::create(); }
