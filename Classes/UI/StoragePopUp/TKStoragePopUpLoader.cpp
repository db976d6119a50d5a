// TKStoragePopUpLoader: makes TKStoragePopUp nodes for the layout reader.
#include "TKStoragePopUpLoader.h"

#include "TKStoragePopUp.h"

TKStoragePopUpLoader* TKStoragePopUpLoader::loader() {
  auto* made = new TKStoragePopUpLoader();
  made->autorelease();
  return made;
}

engine::Node* TKStoragePopUpLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKStoragePopUp::create(); }
