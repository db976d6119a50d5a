// TKQuestsPopUpLoader: lets the layout reader build a TKQuestsPopUp where a document names the
// class "TKQuestsPopUp".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKQuestsPopUpLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKQuestsPopUpLoader* loader();
  // A new TKQuestsPopUp from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
