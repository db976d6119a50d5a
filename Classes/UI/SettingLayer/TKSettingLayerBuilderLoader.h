// TKSettingLayerBuilderLoader: lets the layout reader build a TKSettingLayer where a document names
// the class "TKSettingLayer".
#pragma once

#include "platform/engine/LayerLoader.h"

class TKSettingLayerBuilderLoader : public engine::LayerLoader {
 public:
  // A new loader, autoreleased.
  static TKSettingLayerBuilderLoader* loader();
  // A new TKSettingLayer from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
