// TKVideoNotAvailablePopUpLoader: lets the layout reader build a TKVideoNotAvailablePopUp where a
// document names the class "TKVideoNotAvailablePopUp".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKVideoNotAvailablePopUpLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKVideoNotAvailablePopUpLoader* loader();
  // A new TKVideoNotAvailablePopUp from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
