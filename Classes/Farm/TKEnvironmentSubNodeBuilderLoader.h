// TKEnvironmentSubNodeBuilderLoader: lets the layout reader build a TKEnvironmentSubNode where a
// document names the class "TKEnvironmentSubNode".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKEnvironmentSubNodeBuilderLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKEnvironmentSubNodeBuilderLoader* loader();
  // A new TKEnvironmentSubNode from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
