// TKOutputSprite: creation.
#include "TKOutputSprite.h"

TKOutputSprite* TKOutputSprite::create() { return engine::createAutoreleased<TKOutputSprite>(); }

bool TKOutputSprite::init() { return engine::Sprite::init(); }
