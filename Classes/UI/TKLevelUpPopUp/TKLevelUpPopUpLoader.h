// TKLevelUpPopUpLoader: lets the layout reader build a TKLevelUpPopUp where a document names the
// class "TKLevelUpPopUp".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKLevelUpPopUpLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKLevelUpPopUpLoader* loader();
  // A new TKLevelUpPopUp from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
