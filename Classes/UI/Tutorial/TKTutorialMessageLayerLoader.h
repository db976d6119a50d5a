// TKTutorialMessageLayerLoader: lets the layout reader build a TKTutorialMessageLayer where a
// document names the class "TKTutorialMessageLayer".
#pragma once

#include "platform/engine/LayerLoader.h"

class TKTutorialMessageLayerLoader : public engine::LayerLoader {
 public:
  // A new loader, autoreleased.
  static TKTutorialMessageLayerLoader* loader();
  // A new TKTutorialMessageLayer from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
