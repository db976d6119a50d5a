// TKTrainOrderItemMenuCellLoader: lets the layout reader build a TKTrainOrderItemMenuCell where a
// document names the class "TKTrainOrderItemMenuCell".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKTrainOrderItemMenuCellLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKTrainOrderItemMenuCellLoader* loader();
  // A new TKTrainOrderItemMenuCell from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
