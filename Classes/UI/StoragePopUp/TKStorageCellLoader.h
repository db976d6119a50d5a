// TKStorageCellLoader: lets the layout reader build a TKStorageCell where a document names the
// class "TKStorageCell".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKStorageCellLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKStorageCellLoader* loader();
  // A new TKStorageCell from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
