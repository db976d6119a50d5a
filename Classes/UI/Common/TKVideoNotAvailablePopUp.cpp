// TKVideoNotAvailablePopUp: creation.
#include "TKVideoNotAvailablePopUp.h"

TKVideoNotAvailablePopUp* TKVideoNotAvailablePopUp::create() { return engine::createAutoreleased<TKVideoNotAvailablePopUp>(); }

bool TKVideoNotAvailablePopUp::init() { return TKBasePopUp::init(); }

void TKVideoNotAvailablePopUp::removePopUp() { removeFromParentAndCleanup(true); }
