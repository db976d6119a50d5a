// TKGiftPaperLayerLoader: lets the layout reader build a TKGiftPaperLayer where a document names
// the class "TKGiftPaperLayer".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKGiftPaperLayerLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKGiftPaperLayerLoader* loader();
  // A new TKGiftPaperLayer from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
