// TKBubbleAnimationLayerLoader: makes TKBubbleAnimationLayer nodes for the layout reader.
#include "TKBubbleAnimationLayerLoader.h"

#include "TKBubbleAnimationLayer.h"

// Hands out an autoreleased loader whose createNode ignores the parent and reader it receives and
// returns a newly created bubble layer.
TKBubbleAnimationLayerLoader* TKBubbleAnimationLayerLoader::loader() {
  auto* made = new TKBubbleAnimationLayerLoader();
  made->autorelease();
  return made;
}

engine::Node* TKBubbleAnimationLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKBubbleAnimationLayer::create(); }
