// TKThankYouDonateBuilderLoader: makes TKThankYouDonate nodes for the layout reader.
#include "TKThankYouDonateBuilderLoader.h"

#include "TKThankYouDonate.h"

// Makes autoreleased loaders that give the layout reader a new TKThankYouDonate for each node,
// ignoring the parent and reader passed in.
TKThankYouDonateBuilderLoader* TKThankYouDonateBuilderLoader::loader() {
  auto* made = new TKThankYouDonateBuilderLoader();
  made->autorelease();
  return made;
}

engine::Node* TKThankYouDonateBuilderLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKThankYouDonate::create(); }
