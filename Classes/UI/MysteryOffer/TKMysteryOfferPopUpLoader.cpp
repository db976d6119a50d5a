// TKMysteryOfferPopUpLoader: makes TKMysteryOfferPopUp nodes for the layout reader.
#include "TKMysteryOfferPopUpLoader.h"

#include "TKMysteryOfferPopUp.h"

TKMysteryOfferPopUpLoader* TKMysteryOfferPopUpLoader::loader() {
  auto* made = new TKMysteryOfferPopUpLoader();
  made->autorelease();
  return made;
}

engine::Node* TKMysteryOfferPopUpLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKMysteryOfferPopUp::create(); }
