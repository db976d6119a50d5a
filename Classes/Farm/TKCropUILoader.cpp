// TKCropUILoader: makes TKCropUI nodes for the layout reader.
#include "TKCropUILoader.h"

#include "TKCropUI.h"

TKCropUILoader* TKCropUILoader::loader() {
  auto* made = new TKCropUILoader();
  made->autorelease();
  return made;
}

engine::Node* TKCropUILoader::createNode(engine::Node*, engine::LayoutReader*) { return TKCropUI::create(); }
