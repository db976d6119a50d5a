// TKLearnMoreLayerBuilderLoader: lets the layout reader build a TKLearnMoreLayer where a document
// names the class "TKLearnMoreLayer".
#pragma once

#include "platform/engine/LayerLoader.h"

class TKLearnMoreLayerBuilderLoader : public engine::LayerLoader {
 public:
  // A new loader, autoreleased.
  static TKLearnMoreLayerBuilderLoader* loader();
  // A new TKLearnMoreLayer from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
