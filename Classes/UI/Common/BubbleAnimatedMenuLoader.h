// BubbleAnimatedMenuLoader: lets the layout reader build a BubbleAnimatedMenu where a document
// names the class "BubbleAnimatedMenu".
#pragma once

#include "platform/engine/NodeLoader.h"

class BubbleAnimatedMenuLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static BubbleAnimatedMenuLoader* loader();
  // A new BubbleAnimatedMenu from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
