// TKLearnMoreLayerBuilderLoader: makes TKLearnMoreLayer nodes for the layout reader.
#include "TKLearnMoreLayerBuilderLoader.h"

#include "TKLearnMoreLayer.h"

// Hands out an autoreleased loader whose createNode makes a bare TKLearnMoreLayer for the layout
// reader to fill from the document.
TKLearnMoreLayerBuilderLoader* TKLearnMoreLayerBuilderLoader::loader() {
  auto* made = new TKLearnMoreLayerBuilderLoader();
  made->autorelease();
  return made;
}

engine::Node* TKLearnMoreLayerBuilderLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKLearnMoreLayer::create(); }
