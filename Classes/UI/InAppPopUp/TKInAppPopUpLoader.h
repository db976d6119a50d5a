// TKInAppPopUpLoader: lets the layout reader build a TKInAppPopUp where a document names the class
// "TKInAppPopUp".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKInAppPopUpLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKInAppPopUpLoader* loader();
  // A new TKInAppPopUp from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
