// TKSpecialOfferPopUp: creation.
#include "TKTimedOfferPopUp.h"

TKSpecialOfferPopUp* TKSpecialOfferPopUp::create() { return engine::createAutoreleased<TKSpecialOfferPopUp>(); }

bool TKSpecialOfferPopUp::init() { return TKBasePopUp::init(); }

void TKSpecialOfferPopUp::removePopUp() { removeFromParentAndCleanup(true); }
