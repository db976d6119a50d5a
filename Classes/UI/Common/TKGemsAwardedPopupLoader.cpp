// TKGemsAwardedPopupLoader: makes TKGemsAwardedPopup nodes for the layout reader.
#include "TKGemsAwardedPopupLoader.h"

#include "TKGemsAwardedPopup.h"

TKGemsAwardedPopupLoader* TKGemsAwardedPopupLoader::loader() {
  auto* made = new TKGemsAwardedPopupLoader();
  made->autorelease();
  return made;
}

engine::Node* TKGemsAwardedPopupLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKGemsAwardedPopup::create(); }
