// TKMysteryBoxUnlockAnimationLoader: lets the layout reader build a TKMysteryBoxUnlockAnimation
// where a document names the class "TKMysteryBoxUnlockAnimation".
#pragma once

#include "platform/engine/LayerLoader.h"

class TKMysteryBoxUnlockAnimationLoader : public engine::LayerLoader {
 public:
  // A new loader, autoreleased.
  static TKMysteryBoxUnlockAnimationLoader* loader();
  // A new TKMysteryBoxUnlockAnimation from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
