// TKOrdersPopup: creation.
#include "TKOrdersPopup.h"

TKOrdersPopup* TKOrdersPopup::create() { return engine::createAutoreleased<TKOrdersPopup>(); }

bool TKOrdersPopup::init() { return TKBasePopUp::init(); }

void TKOrdersPopup::removePopUp() { removeFromParentAndCleanup(true); }

void TKOrdersPopup::completedAnimationSequenceNamed(const char*) {}
