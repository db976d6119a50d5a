// TKDailyLoginLayerBuilderLoader: makes TKDailyLoginLayer nodes for the layout reader.
#include "TKDailyLoginLayerBuilderLoader.h"

#include "TKDailyLoginLayer.h"

// Hands the layout reader an autoreleased loader whose createNode answers with a bare, undealt
// TKDailyLoginLayer, which getInstance fills after the document is read.
TKDailyLoginLayerBuilderLoader* TKDailyLoginLayerBuilderLoader::loader() {
  auto* made = new TKDailyLoginLayerBuilderLoader();
  made->autorelease();
  return made;
}

engine::Node* TKDailyLoginLayerBuilderLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKDailyLoginLayer::create(); }
