// TKNewsPaperLayerLoader: lets the layout reader build a TKNewsPaperLayer where a document names
// the class "TKNewsPaperLayer".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKNewsPaperLayerLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKNewsPaperLayerLoader* loader();
  // A new TKNewsPaperLayer from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
