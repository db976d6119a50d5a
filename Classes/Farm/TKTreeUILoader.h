// TKTreeUILoader: lets the layout reader build a TKTreeUI where a document names the class
// "TKTreeUI".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKTreeUILoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKTreeUILoader* loader();
  // A new TKTreeUI from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
