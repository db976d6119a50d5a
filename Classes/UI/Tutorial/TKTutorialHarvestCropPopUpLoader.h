// TKTutorialHarvestCropPopUpLoader: lets the layout reader build a TKTutorialHarvestCropPopUp where
// a document names the class "TKTutorialHarvestCropPopUp".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKTutorialHarvestCropPopUpLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKTutorialHarvestCropPopUpLoader* loader();
  // A new TKTutorialHarvestCropPopUp from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
