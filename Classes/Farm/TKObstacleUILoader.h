// TKObstacleUILoader: lets the layout reader build a TKObstacleUI where a document names the class
// "TKObstacleUI".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKObstacleUILoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKObstacleUILoader* loader();
  // A new TKObstacleUI from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
