// TKOrderItemMenuCellLoader: lets the layout reader build a TKOrderItemMenuCell where a document
// names the class "TKOrderItemMenuCell".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKOrderItemMenuCellLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKOrderItemMenuCellLoader* loader();
  // A new TKOrderItemMenuCell from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
