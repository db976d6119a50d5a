// TKGemsAwardedPopupLoader: lets the layout reader build a TKGemsAwardedPopup where a document
// names the class "TKGemsAwardedPopup".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKGemsAwardedPopupLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKGemsAwardedPopupLoader* loader();
  // A new TKGemsAwardedPopup from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
