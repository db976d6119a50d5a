// TKRoadSideShopLayerLoader: makes TKRoadSideShopLayer nodes for the layout reader.
#include "TKRoadSideShopLayerLoader.h"

#include "TKRoadSideShopLayer.h"

TKRoadSideShopLayerLoader* TKRoadSideShopLayerLoader::loader() {
  auto* made = new TKRoadSideShopLayerLoader();
  made->autorelease();
  return made;
}

engine::Node* TKRoadSideShopLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKRoadSideShopLayer::create(); }
