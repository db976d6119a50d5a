// TKTutorialBreadMakerLoader: lets the layout reader build a TKTutorialBreadMaker where a document
// names the class "TKTutorialBreadMaker".
#pragma once

#include "platform/engine/LayerLoader.h"

class TKTutorialBreadMakerLoader : public engine::LayerLoader {
 public:
  // A new loader, autoreleased.
  static TKTutorialBreadMakerLoader* loader();
  // A new TKTutorialBreadMaker from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
