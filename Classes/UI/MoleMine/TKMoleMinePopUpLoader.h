// TKMoleMinePopUpLoader: lets the layout reader build a TKMoleMinePopUp where a document names the
// class "TKMoleMinePopUp".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKMoleMinePopUpLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKMoleMinePopUpLoader* loader();
  // A new TKMoleMinePopUp from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
