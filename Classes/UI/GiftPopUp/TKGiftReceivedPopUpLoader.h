// TKGiftReceivedPopUpLoader: lets the layout reader build a TKGiftReceivedPopUp where a document
// names the class "TKGiftReceivedPopUp".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKGiftReceivedPopUpLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKGiftReceivedPopUpLoader* loader();
  // A new TKGiftReceivedPopUp from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
