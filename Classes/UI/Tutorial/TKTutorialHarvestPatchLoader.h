// TKTutorialHarvestPatchLoader: lets the layout reader build a TKTutorialHarvestPatch where a
// document names the class "TKTutorialHarvestPatch"; inside another document the patch comes
// from its own document, with its own looks.
#pragma once

#include "platform/engine/NodeLoader.h"
#include "TKTutorialHarvestPatch.h"

class TKTutorialHarvestPatchLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKTutorialHarvestPatchLoader* loader() {
    auto* made = new TKTutorialHarvestPatchLoader();
    made->autorelease();
    return made;
  }
  engine::Node* createNode(engine::Node*, engine::LayoutReader*) override {
    return TKTutorialHarvestPatch::createForLayout();
  }
};
