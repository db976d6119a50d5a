// TKWriteCannedSocialMessagePopUpLoader: makes TKWriteCannedSocialMessagePopUp nodes for the layout reader.
#include "TKWriteCannedSocialMessagePopUpLoader.h"

#include "TKWriteCannedSocialMessagePopUp.h"

// Supplies an autoreleased loader whose createNode ignores both of its arguments and answers a
// fresh popup from create(), so a layout document can place that class.
TKWriteCannedSocialMessagePopUpLoader* TKWriteCannedSocialMessagePopUpLoader::loader() {
  auto* made = new TKWriteCannedSocialMessagePopUpLoader();
  made->autorelease();
  return made;
}

engine::Node* TKWriteCannedSocialMessagePopUpLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKWriteCannedSocialMessagePopUp::create(); }
