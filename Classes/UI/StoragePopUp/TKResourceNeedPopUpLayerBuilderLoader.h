// TKResourceNeedPopUpLayerBuilderLoader: lets the layout reader build a TKResourceNeedPopUpLayer
// where a document names the class "TKResourceNeedPopUpLayer".
#pragma once

#include "platform/engine/LayerLoader.h"

class TKResourceNeedPopUpLayerBuilderLoader : public engine::LayerLoader {
 public:
  // A new loader, autoreleased.
  static TKResourceNeedPopUpLayerBuilderLoader* loader();
  // A new TKResourceNeedPopUpLayer from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
