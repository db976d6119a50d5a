// TKDonationsBuilderLoader: lets the layout reader build a TKDonations where a document names the
// class "TKDonations".
#pragma once

#include "platform/engine/LayerLoader.h"

class TKDonationsBuilderLoader : public engine::LayerLoader {
 public:
  // A new loader, autoreleased.
  static TKDonationsBuilderLoader* loader();
  // A new TKDonations from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
