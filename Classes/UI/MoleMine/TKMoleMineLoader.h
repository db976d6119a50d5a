// TKMoleMineLoader: lets the layout reader build a TKMoleMine where a document names the class
// "TKMoleMine".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKMoleMineLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKMoleMineLoader* loader();
  // A new TKMoleMine from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
