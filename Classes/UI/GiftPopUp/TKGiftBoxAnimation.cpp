// TKGiftBoxAnimation: creation.
#include "TKGiftBoxAnimation.h"

TKGiftBoxAnimation* TKGiftBoxAnimation::create() { return engine::createAutoreleased<TKGiftBoxAnimation>(); }

bool TKGiftBoxAnimation::init() { return engine::Layer::init(); }
