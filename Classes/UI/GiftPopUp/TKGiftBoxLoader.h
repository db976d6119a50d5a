// TKGiftBoxLoader: lets the layout reader build a TKGiftBox where a document names the class
// "TKGiftBox".
#pragma once

#include "platform/engine/LayerLoader.h"

class TKGiftBoxLoader : public engine::LayerLoader {
 public:
  // A new loader, autoreleased.
  static TKGiftBoxLoader* loader();
  // A new TKGiftBox from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
