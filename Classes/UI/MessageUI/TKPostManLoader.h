// TKPostManLoader: lets the layout reader build a TKPostMan where a document names the class
// "TKPostMan".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKPostManLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKPostManLoader* loader();
  // A new TKPostMan from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
