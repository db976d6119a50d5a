// TKHelpLayerBuilderLoader: lets the layout reader build a TKHelpLayer where a document names the
// class "TKHelpLayer".
#pragma once

#include "platform/engine/LayerLoader.h"

class TKHelpLayerBuilderLoader : public engine::LayerLoader {
 public:
  // A new loader, autoreleased.
  static TKHelpLayerBuilderLoader* loader();
  // A new TKHelpLayer from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
