// TKTutorialHarvestPatchLoader: lets the layout reader build a TKTutorialHarvestPatch where a
// document names the class "TKTutorialHarvestPatch".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKTutorialHarvestPatchLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKTutorialHarvestPatchLoader* loader();
  // A new TKTutorialHarvestPatch from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
