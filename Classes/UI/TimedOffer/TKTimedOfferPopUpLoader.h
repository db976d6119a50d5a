// TKSpecialOfferPopUpLoader: lets the layout reader build a TKSpecialOfferPopUp where a document
// names the class "TKSpecialOfferPopUp".
#pragma once

#include "platform/engine/LayerLoader.h"

class TKSpecialOfferPopUpLoader : public engine::LayerLoader {
 public:
  // A new loader, autoreleased.
  static TKSpecialOfferPopUpLoader* loader();
  // A new TKSpecialOfferPopUp from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
