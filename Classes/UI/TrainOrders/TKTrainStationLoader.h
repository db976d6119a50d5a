// TKTrainStationLoader: lets the layout reader build a TKTrainStation where a document names the
// class "TKTrainStation".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKTrainStationLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKTrainStationLoader* loader();
  // A new TKTrainStation from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
