// TKItemSaleConfirmPopUpLoader: makes TKItemSaleConfirmPopUp nodes for the layout reader.
#include "TKItemSaleConfirmPopUpLoader.h"

#include "TKItemSaleConfirmPopUp.h"

// Hands out autoreleased loaders whose createNode makes a fresh confirmation popup, ignoring the
// parent node and the reader passed to it.
TKItemSaleConfirmPopUpLoader* TKItemSaleConfirmPopUpLoader::loader() {
  auto* made = new TKItemSaleConfirmPopUpLoader();
  made->autorelease();
  return made;
}

engine::Node* TKItemSaleConfirmPopUpLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKItemSaleConfirmPopUp::create(); }
