// TKGiftConfirmationPopUpLoader: lets the layout reader build a TKGiftConfirmationPopUp where a
// document names the class "TKGiftConfirmationPopUp".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKGiftConfirmationPopUpLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKGiftConfirmationPopUpLoader* loader();
  // A new TKGiftConfirmationPopUp from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
