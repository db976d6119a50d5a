// TKThankYouDonateBuilderLoader: lets the layout reader build a TKThankYouDonate where a document
// names the class "TKThankYouDonate".
#pragma once

#include "platform/engine/LayerLoader.h"

class TKThankYouDonateBuilderLoader : public engine::LayerLoader {
 public:
  // A new loader, autoreleased.
  static TKThankYouDonateBuilderLoader* loader();
  // A new TKThankYouDonate from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
