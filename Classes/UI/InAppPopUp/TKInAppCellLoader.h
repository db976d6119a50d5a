// TKInAppCellLoader: lets the layout reader build a TKInAppCell where a document names the class
// "TKInAppCell".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKInAppCellLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKInAppCellLoader* loader();
  // A new TKInAppCell from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
