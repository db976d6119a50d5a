// TKLevelUpPopUpLoader: makes TKLevelUpPopUp nodes for the layout reader.
#include "TKLevelUpPopUpLoader.h"

#include "TKLevelUpPopUp.h"

TKLevelUpPopUpLoader* TKLevelUpPopUpLoader::loader() {
  auto* made = new TKLevelUpPopUpLoader();
  made->autorelease();
  return made;
}

engine::Node* TKLevelUpPopUpLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKLevelUpPopUp::create(); }
