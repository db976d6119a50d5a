// TKSkipTutorialConfirmPopUpLoader: lets the layout reader build a TKSkipTutorialConfirmPopUp where
// a document names the class "TKSkipTutorialConfirmPopUp".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKSkipTutorialConfirmPopUpLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKSkipTutorialConfirmPopUpLoader* loader();
  // A new TKSkipTutorialConfirmPopUp from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
