// TKUseLastCropLoader: makes TKUseLastCrop nodes for the layout reader.
#include "TKUseLastCropLoader.h"

#include "TKUseLastCrop.h"

TKUseLastCropLoader* TKUseLastCropLoader::loader() {
  auto* made = new TKUseLastCropLoader();
  made->autorelease();
  return made;
}

engine::Node* TKUseLastCropLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKUseLastCrop::create(); }
