// TKOutputSpriteLoader: makes TKOutputSprite nodes for the layout reader.
#include "TKOutputSpriteLoader.h"

#include "TKOutputSprite.h"

TKOutputSpriteLoader* TKOutputSpriteLoader::loader() {
  auto* made = new TKOutputSpriteLoader();
  made->autorelease();
  return made;
}

engine::Node* TKOutputSpriteLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKOutputSprite::create(); }
