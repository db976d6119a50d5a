// TKOrderItemLoader: lets the layout reader build a TKOrderItem where a document names the class
// "TKOrderItem".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKOrderItemLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKOrderItemLoader* loader();
  // A new TKOrderItem from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
