// TKBubbleAnimationSpriteLoader: lets the layout reader build a TKBubbleAnimationSprite where a
// document names the class "TKBubbleAnimationSprite".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKBubbleAnimationSpriteLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKBubbleAnimationSpriteLoader* loader();
  // A new TKBubbleAnimationSprite from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
