// TKSettingLayerBuilderLoader: makes TKSettingLayer nodes for the layout reader.
#include "TKSettingLayerBuilderLoader.h"

#include "TKSettingLayer.h"

TKSettingLayerBuilderLoader* TKSettingLayerBuilderLoader::loader() {
  auto* made = new TKSettingLayerBuilderLoader();
  made->autorelease();
  return made;
}

engine::Node* TKSettingLayerBuilderLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKSettingLayer::create(); }
