// TKNotEnoughCurrencyPopUpBuilderLoader: lets the layout reader build a TKNotEnoughCurrencyPopUp
// where a document names the class "TKNotEnoughCurrencyPopUp".
#pragma once

#include "platform/engine/LayerLoader.h"

class TKNotEnoughCurrencyPopUpBuilderLoader : public engine::LayerLoader {
 public:
  // A new loader, autoreleased.
  static TKNotEnoughCurrencyPopUpBuilderLoader* loader();
  // A new TKNotEnoughCurrencyPopUp from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
