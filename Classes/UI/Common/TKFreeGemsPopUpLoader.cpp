// TKFreeGemsPopUpLoader: makes TKFreeGemsPopUp nodes for the layout reader.
#include "TKFreeGemsPopUpLoader.h"

#include "TKFreeGemsPopUp.h"

TKFreeGemsPopUpLoader* TKFreeGemsPopUpLoader::loader() {
  auto* made = new TKFreeGemsPopUpLoader();
  made->autorelease();
  return made;
}

engine::Node* TKFreeGemsPopUpLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKFreeGemsPopUp::create(); }
