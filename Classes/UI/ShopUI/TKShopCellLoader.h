// TKShopCellLoader: lets the layout reader build a TKShopCell where a document names the class
// "TKShopCell".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKShopCellLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKShopCellLoader* loader();
  // A new TKShopCell from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
