// TKLevelUpCellLoader: lets the layout reader build a TKLevelUpCell where a document names the
// class "TKLevelUpCell".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKLevelUpCellLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKLevelUpCellLoader* loader();
  // A new TKLevelUpCell from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
