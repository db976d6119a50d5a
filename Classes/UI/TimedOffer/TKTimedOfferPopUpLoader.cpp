// TKSpecialOfferPopUpLoader: makes TKSpecialOfferPopUp nodes for the layout reader.
#include "TKTimedOfferPopUpLoader.h"

#include "TKTimedOfferPopUp.h"

TKSpecialOfferPopUpLoader* TKSpecialOfferPopUpLoader::loader() {
  auto* made = new TKSpecialOfferPopUpLoader();
  made->autorelease();
  return made;
}

engine::Node* TKSpecialOfferPopUpLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKSpecialOfferPopUp::create(); }
