// TKMysteryBoxUnlockAnimation: creation.
#include "TKMysteryBoxUnlockAnimation.h"

TKMysteryBoxUnlockAnimation* TKMysteryBoxUnlockAnimation::create() { return engine::createAutoreleased<TKMysteryBoxUnlockAnimation>(); }

bool TKMysteryBoxUnlockAnimation::init() { return engine::Layer::init(); }
