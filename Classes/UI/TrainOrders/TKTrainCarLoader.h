// TKTrainCarLoader: lets the layout reader build a TKTrainCar where a document names the class
// "TKTrainCar".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKTrainCarLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKTrainCarLoader* loader();
  // A new TKTrainCar from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
