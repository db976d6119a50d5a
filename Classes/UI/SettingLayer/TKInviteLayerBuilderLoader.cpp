// TKInviteLayerBuilderLoader: makes TKInviteLayer nodes for the layout reader.
#include "TKInviteLayerBuilderLoader.h"

#include "TKInviteLayer.h"

TKInviteLayerBuilderLoader* TKInviteLayerBuilderLoader::loader() {
  auto* made = new TKInviteLayerBuilderLoader();
  made->autorelease();
  return made;
}

engine::Node* TKInviteLayerBuilderLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKInviteLayer::create(); }
