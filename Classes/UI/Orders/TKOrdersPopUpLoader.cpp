// TKOrdersPopUpLoader: makes TKOrdersPopup nodes for the layout reader.
#include "TKOrdersPopUpLoader.h"

#include "TKOrdersPopup.h"

TKOrdersPopUpLoader* TKOrdersPopUpLoader::loader() {
  auto* made = new TKOrdersPopUpLoader();
  made->autorelease();
  return made;
}

engine::Node* TKOrdersPopUpLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKOrdersPopup::create(); }
