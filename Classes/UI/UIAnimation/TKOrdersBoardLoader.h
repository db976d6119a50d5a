// TKOrdersBoardLoader: lets the layout reader build a TKOrdersBoard where a document names the
// class "TKOrdersBoard".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKOrdersBoardLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKOrdersBoardLoader* loader();
  // A new TKOrdersBoard from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
