// TKOrdersPopUpLoader: lets the layout reader build a TKOrdersPopup where a document names the
// class "TKOrdersPopup".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKOrdersPopUpLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKOrdersPopUpLoader* loader();
  // A new TKOrdersPopup from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
