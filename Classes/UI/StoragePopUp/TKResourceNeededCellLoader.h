// TKResourceNeededCellLoader: lets the layout reader build a TKResourceNeededCell where a document
// names the class "TKResourceNeededCell".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKResourceNeededCellLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKResourceNeededCellLoader* loader();
  // A new TKResourceNeededCell from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
