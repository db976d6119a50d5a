// TKVisitorLayerLoader: lets the layout reader build a TKVisitorLayer where a document names the
// class "TKVisitorLayer".
#pragma once

#include "platform/engine/LayerLoader.h"

class TKVisitorLayerLoader : public engine::LayerLoader {
 public:
  // A new loader, autoreleased.
  static TKVisitorLayerLoader* loader();
  // A new TKVisitorLayer from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
