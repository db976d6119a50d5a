// TKTrainNextOrdersCellLoader: lets the layout reader build a TKTrainNextOrdersCell where a
// document names the class "TKTrainNextOrdersCell".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKTrainNextOrdersCellLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKTrainNextOrdersCellLoader* loader();
  // A new TKTrainNextOrdersCell from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
