// TKAwardsPopupLoader: lets the layout reader build a TKAwardsPopup where a document names the
// class "TKAwardsPopup".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKAwardsPopupLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKAwardsPopupLoader* loader();
  // A new TKAwardsPopup from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
