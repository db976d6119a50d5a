// TKStoragePopUpLoader: lets the layout reader build a TKStoragePopUp where a document names the
// class "TKStoragePopUp".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKStoragePopUpLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKStoragePopUpLoader* loader();
  // A new TKStoragePopUp from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
