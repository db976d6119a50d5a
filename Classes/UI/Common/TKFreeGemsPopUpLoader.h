// TKFreeGemsPopUpLoader: lets the layout reader build a TKFreeGemsPopUp where a document names the
// class "TKFreeGemsPopUp".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKFreeGemsPopUpLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKFreeGemsPopUpLoader* loader();
  // A new TKFreeGemsPopUp from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
