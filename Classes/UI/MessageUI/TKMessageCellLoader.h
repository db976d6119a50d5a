// TKMessageCellLoader: lets the layout reader build a TKMessageCell where a document names the
// class "TKMessageCell".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKMessageCellLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKMessageCellLoader* loader();
  // A new TKMessageCell from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
