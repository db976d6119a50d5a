// TKOutputSpriteLoader: lets the layout reader build a TKOutputSprite where a document names the
// class "TKOutputSprite".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKOutputSpriteLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKOutputSpriteLoader* loader();
  // A new TKOutputSprite from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
