// TKWriteCustomMessagePopUpLoader: lets the layout reader build a TKWriteCustomMessagePopUp where a
// document names the class "TKWriteCustomMessagePopUp".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKWriteCustomMessagePopUpLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKWriteCustomMessagePopUpLoader* loader();
  // A new TKWriteCustomMessagePopUp from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
