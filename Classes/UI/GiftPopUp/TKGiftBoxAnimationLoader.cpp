// TKGiftBoxAnimationLoader: makes TKGiftBoxAnimation nodes for the layout reader.
#include "TKGiftBoxAnimationLoader.h"

#include "TKGiftBoxAnimation.h"

TKGiftBoxAnimationLoader* TKGiftBoxAnimationLoader::loader() {
  auto* made = new TKGiftBoxAnimationLoader();
  made->autorelease();
  return made;
}

engine::Node* TKGiftBoxAnimationLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKGiftBoxAnimation::create(); }
