// TKStoryLayerLoader: lets the layout reader build a TKStoryLayer where a document names the class
// "TKStoryLayer".
#pragma once

#include "platform/engine/LayerLoader.h"

class TKStoryLayerLoader : public engine::LayerLoader {
 public:
  // A new loader, autoreleased.
  static TKStoryLayerLoader* loader();
  // A new TKStoryLayer from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
