// TKTrainEngineLoader: lets the layout reader build a TKTrainEngine where a document names the
// class "TKTrainEngine".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKTrainEngineLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKTrainEngineLoader* loader();
  // A new TKTrainEngine from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
