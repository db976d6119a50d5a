// TKRateUsPopUpLoader: lets the layout reader build a TKRateUsPopUp where a document names the
// class "TKRateUsPopUp".
#pragma once

#include "platform/engine/LayerLoader.h"

class TKRateUsPopUpLoader : public engine::LayerLoader {
 public:
  // A new loader, autoreleased.
  static TKRateUsPopUpLoader* loader();
  // A new TKRateUsPopUp from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
