// TKDecorationUILoader: lets the layout reader build a TKDecorationUI where a document names the
// class "TKDecorationUI".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKDecorationUILoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKDecorationUILoader* loader();
  // A new TKDecorationUI from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
