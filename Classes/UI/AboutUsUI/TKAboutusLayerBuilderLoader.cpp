// TKAboutusLayerBuilderLoader: makes TKAboutusLayer nodes for the layout reader.
#include "TKAboutusLayerBuilderLoader.h"

#include "TKAboutusLayer.h"

TKAboutusLayerBuilderLoader* TKAboutusLayerBuilderLoader::loader() {
  auto* made = new TKAboutusLayerBuilderLoader();
  made->autorelease();
  return made;
}

engine::Node* TKAboutusLayerBuilderLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKAboutusLayer::create(); }
