// TKAwardsPopup: creation.
#include "TKAwardsPopup.h"

TKAwardsPopup* TKAwardsPopup::create() { return engine::createAutoreleased<TKAwardsPopup>(); }

bool TKAwardsPopup::init() { return TKBasePopUp::init(); }

void TKAwardsPopup::removePopUp() { removeFromParentAndCleanup(true); }
