// TKMysteryBoxUnlockAnimationLoader: makes TKMysteryBoxUnlockAnimation nodes for the layout reader.
#include "TKMysteryBoxUnlockAnimationLoader.h"

#include "TKMysteryBoxUnlockAnimation.h"

// Gives the layout reader an autoreleased loader, whose createNode ignores the parent and the
// reader and returns a new autoreleased layer.
TKMysteryBoxUnlockAnimationLoader* TKMysteryBoxUnlockAnimationLoader::loader() {
  auto* made = new TKMysteryBoxUnlockAnimationLoader();
  made->autorelease();
  return made;
}

engine::Node* TKMysteryBoxUnlockAnimationLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKMysteryBoxUnlockAnimation::create(); }
