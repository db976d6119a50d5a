// TKNewsCellLoader: lets the layout reader build a TKNewsCell where a document names the class
// "TKNewsCell".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKNewsCellLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKNewsCellLoader* loader();
  // A new TKNewsCell from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
