// TKReadSocialMessagePopUpLoader: makes TKReadSocialMessagePopUp nodes for the layout reader.
#include "TKReadSocialMessagePopUpLoader.h"

#include "TKReadSocialMessagePopUp.h"

// Gives the layout reader autoreleased nodes: the loader itself is handed out autoreleased, and
// createNode ignores both arguments and makes a new popup on each call.
TKReadSocialMessagePopUpLoader* TKReadSocialMessagePopUpLoader::loader() {
  auto* made = new TKReadSocialMessagePopUpLoader();
  made->autorelease();
  return made;
}

engine::Node* TKReadSocialMessagePopUpLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKReadSocialMessagePopUp::create(); }
