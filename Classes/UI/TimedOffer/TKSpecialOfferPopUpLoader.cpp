// TKSpecialOfferPopUpLoader: makes TKSpecialOfferPopUp nodes for the layout reader.
#include "TKSpecialOfferPopUpLoader.h"

#include "TKSpecialOfferPopUp.h"

TKSpecialOfferPopUpLoader* TKSpecialOfferPopUpLoader::loader() {
  auto* made = new TKSpecialOfferPopUpLoader();
  made->autorelease();
  return made;
}

engine::Node* TKSpecialOfferPopUpLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKSpecialOfferPopUp::create(); }
