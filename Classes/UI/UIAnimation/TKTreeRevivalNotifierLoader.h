// TKTreeRevivalNotifierLoader: lets the layout reader build a TKTreeRevivalNotifier where a
// document names the class "TKTreeRevivalNotifier".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKTreeRevivalNotifierLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKTreeRevivalNotifierLoader* loader();
  // A new TKTreeRevivalNotifier from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
