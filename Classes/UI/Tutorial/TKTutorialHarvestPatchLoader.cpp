// TKTutorialHarvestPatchLoader: makes TKTutorialHarvestPatch nodes for the layout reader.
#include "TKTutorialHarvestPatchLoader.h"

#include "TKTutorialHarvestPatch.h"

// Supplies autoreleased loaders whose createNode returns a plain patch from create(), without an
// animation manager set here and with its state still empty.
TKTutorialHarvestPatchLoader* TKTutorialHarvestPatchLoader::loader() {
  auto* made = new TKTutorialHarvestPatchLoader();
  made->autorelease();
  return made;
}

engine::Node* TKTutorialHarvestPatchLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKTutorialHarvestPatch::create(); }
