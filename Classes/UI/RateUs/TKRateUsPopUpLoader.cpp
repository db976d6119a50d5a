// TKRateUsPopUpLoader: makes TKRateUsPopUp nodes for the layout reader.
#include "TKRateUsPopUpLoader.h"

#include "TKRateUsPopUp.h"

TKRateUsPopUpLoader* TKRateUsPopUpLoader::loader() {
  auto* made = new TKRateUsPopUpLoader();
  made->autorelease();
  return made;
}

engine::Node* TKRateUsPopUpLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKRateUsPopUp::create(); }
