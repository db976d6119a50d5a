// TKControlLayerBuilderLoader: lets the layout reader build a TKControlLayer where a document names
// the class "TKControlLayer".
#pragma once

#include "platform/engine/LayerLoader.h"

class TKControlLayerBuilderLoader : public engine::LayerLoader {
 public:
  // A new loader, autoreleased.
  static TKControlLayerBuilderLoader* loader();
  // A new TKControlLayer from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
