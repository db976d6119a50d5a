// TKCannedSocialMessageCellLoader: makes TKCannedSocialMessageCell nodes for the layout reader.
#include "TKCannedSocialMessageCellLoader.h"

#include "TKCannedSocialMessageCell.h"

// Builds cells for the layout reader; the loader comes back autoreleased, so a caller that keeps
// it beyond the current pool must retain it.
TKCannedSocialMessageCellLoader* TKCannedSocialMessageCellLoader::loader() {
  auto* made = new TKCannedSocialMessageCellLoader();
  made->autorelease();
  return made;
}

engine::Node* TKCannedSocialMessageCellLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKCannedSocialMessageCell::create(); }
