// TKMysteryOfferPopUpLoader: lets the layout reader build a TKMysteryOfferPopUp where a document
// names the class "TKMysteryOfferPopUp".
#pragma once

#include "platform/engine/LayerLoader.h"

class TKMysteryOfferPopUpLoader : public engine::LayerLoader {
 public:
  // A new loader, autoreleased.
  static TKMysteryOfferPopUpLoader* loader();
  // A new TKMysteryOfferPopUp from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
