// TKBubbleAnimationLayerLoader: lets the layout reader build a TKBubbleAnimationLayer where a
// document names the class "TKBubbleAnimationLayer".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKBubbleAnimationLayerLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKBubbleAnimationLayerLoader* loader();
  // A new TKBubbleAnimationLayer from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
