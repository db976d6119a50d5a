// TKDonationsBuilderLoader: makes TKDonations nodes for the layout reader.
#include "TKDonationsBuilderLoader.h"

#include "TKDonations.h"

TKDonationsBuilderLoader* TKDonationsBuilderLoader::loader() {
  auto* made = new TKDonationsBuilderLoader();
  made->autorelease();
  return made;
}

engine::Node* TKDonationsBuilderLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKDonations::create(); }
