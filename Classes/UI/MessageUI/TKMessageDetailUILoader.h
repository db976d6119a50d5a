// TKMessageDetailUILoader: lets the layout reader build a TKMessageDetailUI where a document names
// the class "TKMessageDetailUI".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKMessageDetailUILoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKMessageDetailUILoader* loader();
  // A new TKMessageDetailUI from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
