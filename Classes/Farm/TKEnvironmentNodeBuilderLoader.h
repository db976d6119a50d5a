// TKEnvironmentNodeBuilderLoader: lets the layout reader build a TKEnvironmentNode where a document
// names the class "TKEnvironmentNode".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKEnvironmentNodeBuilderLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKEnvironmentNodeBuilderLoader* loader();
  // A new TKEnvironmentNode from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
