// TKPreConstructionLoader: lets the layout reader build a TKPreConstruction where a document names
// the class "TKPreConstruction".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKPreConstructionLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKPreConstructionLoader* loader();
  // A new TKPreConstruction from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
