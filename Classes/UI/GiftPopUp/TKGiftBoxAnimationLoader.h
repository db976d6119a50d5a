// TKGiftBoxAnimationLoader: lets the layout reader build a TKGiftBoxAnimation where a document
// names the class "TKGiftBoxAnimation".
#pragma once

#include "platform/engine/LayerLoader.h"

class TKGiftBoxAnimationLoader : public engine::LayerLoader {
 public:
  // A new loader, autoreleased.
  static TKGiftBoxAnimationLoader* loader();
  // A new TKGiftBoxAnimation from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
