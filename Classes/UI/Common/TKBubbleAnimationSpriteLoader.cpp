// TKBubbleAnimationSpriteLoader: makes TKBubbleAnimationSprite nodes for the layout reader.
#include "TKBubbleAnimationSpriteLoader.h"

#include "TKBubbleAnimationSprite.h"

// Hands out an autoreleased loader whose createNode ignores its parent and reader arguments and
// returns a new bubble sprite, with no touch rectangle size set.
TKBubbleAnimationSpriteLoader* TKBubbleAnimationSpriteLoader::loader() {
  auto* made = new TKBubbleAnimationSpriteLoader();
  made->autorelease();
  return made;
}

engine::Node* TKBubbleAnimationSpriteLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKBubbleAnimationSprite::create(); }
