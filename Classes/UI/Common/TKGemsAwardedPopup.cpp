// TKGemsAwardedPopup: creation.
#include "TKGemsAwardedPopup.h"

TKGemsAwardedPopup* TKGemsAwardedPopup::create() { return engine::createAutoreleased<TKGemsAwardedPopup>(); }

bool TKGemsAwardedPopup::init() { return TKBasePopUp::init(); }

void TKGemsAwardedPopup::removePopUp() { removeFromParentAndCleanup(true); }
