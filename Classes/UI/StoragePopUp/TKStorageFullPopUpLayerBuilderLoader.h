// TKStorageFullPopUpLayerBuilderLoader: lets the layout reader build a TKStorageFullPopUpLayer
// where a document names the class "TKStorageFullPopUpLayer".
#pragma once

#include "platform/engine/LayerLoader.h"

class TKStorageFullPopUpLayerBuilderLoader : public engine::LayerLoader {
 public:
  // A new loader, autoreleased.
  static TKStorageFullPopUpLayerBuilderLoader* loader();
  // A new TKStorageFullPopUpLayer from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
