// TKBubbleAnimationSprite: creation.
#include "TKBubbleAnimationSprite.h"

TKBubbleAnimationSprite* TKBubbleAnimationSprite::create() { return engine::createAutoreleased<TKBubbleAnimationSprite>(); }

bool TKBubbleAnimationSprite::init() { return engine::Sprite::init(); }
