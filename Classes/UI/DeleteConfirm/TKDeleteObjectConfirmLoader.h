// TKDeleteObjectConfirmLoader: lets the layout reader build a TKDeleteObjectConfirm where a
// document names the class "TKDeleteObjectConfirm".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKDeleteObjectConfirmLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKDeleteObjectConfirmLoader* loader();
  // A new TKDeleteObjectConfirm from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
