// TKTrainNextOrdersPopUpLoader: lets the layout reader build a TKTrainNextOrdersPopUp where a
// document names the class "TKTrainNextOrdersPopUp".
#pragma once

#include "platform/engine/LayerLoader.h"

class TKTrainNextOrdersPopUpLoader : public engine::LayerLoader {
 public:
  // A new loader, autoreleased.
  static TKTrainNextOrdersPopUpLoader* loader();
  // A new TKTrainNextOrdersPopUp from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
