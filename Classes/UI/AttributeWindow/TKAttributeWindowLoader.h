// TKAttributeWindowLoader: lets the layout reader build a TKAttributeWindow where a document names
// the class "TKAttributeWindow".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKAttributeWindowLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKAttributeWindowLoader* loader();
  // A new TKAttributeWindow from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
