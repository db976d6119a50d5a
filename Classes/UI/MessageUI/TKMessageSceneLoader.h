// TKMessageSceneLoader: lets the layout reader build a TKMessageScene where a document names the
// class "MessageScene".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKMessageSceneLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKMessageSceneLoader* loader();
  // A new TKMessageScene from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
