// TKOrderTruckLoader: lets the layout reader build a TKOrderTruck where a document names the class
// "TKOrderTruck".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKOrderTruckLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKOrderTruckLoader* loader();
  // A new TKOrderTruck from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
