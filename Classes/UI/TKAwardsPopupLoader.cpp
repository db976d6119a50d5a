// TKAwardsPopupLoader: makes TKAwardsPopup nodes for the layout reader.
#include "TKAwardsPopupLoader.h"

#include "TKAwardsPopup.h"

TKAwardsPopupLoader* TKAwardsPopupLoader::loader() {
  auto* made = new TKAwardsPopupLoader();
  made->autorelease();
  return made;
}

engine::Node* TKAwardsPopupLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKAwardsPopup::create(); }
