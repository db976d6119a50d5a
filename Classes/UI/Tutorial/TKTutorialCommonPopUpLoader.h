// TKTutorialCommonPopUpLoader: lets the layout reader build a TKTutorialCommonPopUp where a
// document names the class "TKTutorialCommonPopUp".
#pragma once

#include "platform/engine/LayerLoader.h"

class TKTutorialCommonPopUpLoader : public engine::LayerLoader {
 public:
  // A new loader, autoreleased.
  static TKTutorialCommonPopUpLoader* loader();
  // A new TKTutorialCommonPopUp from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
