// TKMysteryBoxUnlockPopUP: creation.
#include "TKMysteryBoxUnlockPopUP.h"

TKMysteryBoxUnlockPopUP* TKMysteryBoxUnlockPopUP::create() { return engine::createAutoreleased<TKMysteryBoxUnlockPopUP>(); }

bool TKMysteryBoxUnlockPopUP::init() { return TKBasePopUp::init(); }

void TKMysteryBoxUnlockPopUP::removePopUp() { removeFromParentAndCleanup(true); }
