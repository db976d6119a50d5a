// TKRateUsPopUp: creation.
#include "TKRateUsPopUp.h"

TKRateUsPopUp* TKRateUsPopUp::create() { return engine::createAutoreleased<TKRateUsPopUp>(); }

bool TKRateUsPopUp::init() { return TKBasePopUp::init(); }

void TKRateUsPopUp::removePopUp() { removeFromParentAndCleanup(true); }
