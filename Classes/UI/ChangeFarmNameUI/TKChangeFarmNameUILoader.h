// TKChangeFarmNameUILoader: lets the layout reader build a TKChangeFarmNameUI where a document
// names the class "TKChangeFarmNameUI".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKChangeFarmNameUILoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKChangeFarmNameUILoader* loader();
  // A new TKChangeFarmNameUI from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
