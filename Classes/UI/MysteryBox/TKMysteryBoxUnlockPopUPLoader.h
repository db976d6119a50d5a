// TKMysteryBoxUnlockPopUPLoader: lets the layout reader build a TKMysteryBoxUnlockPopUP where a
// document names the class "TKMysteryBoxUnlockPopUP".
#pragma once

#include "platform/engine/LayerLoader.h"

class TKMysteryBoxUnlockPopUPLoader : public engine::LayerLoader {
 public:
  // A new loader, autoreleased.
  static TKMysteryBoxUnlockPopUPLoader* loader();
  // A new TKMysteryBoxUnlockPopUP from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
