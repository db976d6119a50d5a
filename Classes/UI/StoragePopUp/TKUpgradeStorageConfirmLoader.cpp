// TKUpgradeStorageConfirmLoader: makes TKUpgradeStorageConfirm nodes for the layout reader.
#include "TKUpgradeStorageConfirmLoader.h"

#include "TKUpgradeStorageConfirm.h"

// Hands the layout reader an autoreleased loader whose createNode builds the upgrade-done popup
// through its own create, ignoring the parent and reader passed in.
TKUpgradeStorageConfirmLoader* TKUpgradeStorageConfirmLoader::loader() {
  auto* made = new TKUpgradeStorageConfirmLoader();
  made->autorelease();
  return made;
}

engine::Node* TKUpgradeStorageConfirmLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKUpgradeStorageConfirm::create(); }
