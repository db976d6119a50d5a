// TKUserMessagePopUpLoader: lets the layout reader build a TKUserMessagePopUp where a document
// names the class "TKUserMessagePopUp".
#pragma once

#include "platform/engine/LayerLoader.h"

class TKUserMessagePopUpLoader : public engine::LayerLoader {
 public:
  // A new loader, autoreleased.
  static TKUserMessagePopUpLoader* loader();
  // A new TKUserMessagePopUp from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
