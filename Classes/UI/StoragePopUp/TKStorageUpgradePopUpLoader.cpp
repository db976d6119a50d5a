// TKStorageUpgradePopUpLoader: makes TKStorageUpgradePopUp nodes for the layout reader.
#include "TKStorageUpgradePopUpLoader.h"

#include "TKStorageUpgradePopUp.h"

// Hands the layout reader an autoreleased loader whose createNode builds the popup through the
// popup's own create, ignoring the parent and reader passed in.
TKStorageUpgradePopUpLoader* TKStorageUpgradePopUpLoader::loader() {
  auto* made = new TKStorageUpgradePopUpLoader();
  made->autorelease();
  return made;
}

engine::Node* TKStorageUpgradePopUpLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKStorageUpgradePopUp::create(); }
