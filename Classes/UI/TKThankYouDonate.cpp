// TKThankYouDonate: creation.
#include "TKThankYouDonate.h"

TKThankYouDonate* TKThankYouDonate::create() { return engine::createAutoreleased<TKThankYouDonate>(); }

bool TKThankYouDonate::init() { return TKBasePopUp::init(); }

void TKThankYouDonate::removePopUp() { removeFromParentAndCleanup(true); }
