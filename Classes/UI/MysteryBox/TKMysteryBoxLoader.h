// TKMysteryBoxLoader: lets the layout reader build a TKMysteryBox where a document names the class
// "TKMysteryBox".
#pragma once

#include "platform/engine/LayerLoader.h"

class TKMysteryBoxLoader : public engine::LayerLoader {
 public:
  // A new loader, autoreleased.
  static TKMysteryBoxLoader* loader();
  // A new TKMysteryBox from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
