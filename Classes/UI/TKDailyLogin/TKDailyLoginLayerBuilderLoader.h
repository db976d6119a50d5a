// TKDailyLoginLayerBuilderLoader: lets the layout reader build a TKDailyLoginLayer where a document
// names the class "TKDailyLoginLayer".
#pragma once

#include "platform/engine/LayerLoader.h"

class TKDailyLoginLayerBuilderLoader : public engine::LayerLoader {
 public:
  // A new loader, autoreleased.
  static TKDailyLoginLayerBuilderLoader* loader();
  // A new TKDailyLoginLayer from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
