// TKDeleteObjectConfirmLoader: makes TKDeleteObjectConfirm nodes for the layout reader.
#include "TKDeleteObjectConfirmLoader.h"

#include "TKDeleteObjectConfirm.h"

// Supplies an autoreleased loader, which a caller must retain to keep, and builds its nodes
// through TKDeleteObjectConfirm::create, ignoring the parent and reader passed in.
TKDeleteObjectConfirmLoader* TKDeleteObjectConfirmLoader::loader() {
  auto* made = new TKDeleteObjectConfirmLoader();
  made->autorelease();
  return made;
}

engine::Node* TKDeleteObjectConfirmLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKDeleteObjectConfirm::create(); }
