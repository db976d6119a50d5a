// TKItemSaleConfirmPopUpLoader: lets the layout reader build a TKItemSaleConfirmPopUp where a
// document names the class "TKItemSaleConfirmPopUp".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKItemSaleConfirmPopUpLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKItemSaleConfirmPopUpLoader* loader();
  // A new TKItemSaleConfirmPopUp from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
