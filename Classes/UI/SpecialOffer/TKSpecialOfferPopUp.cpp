// TKSpecialOfferPopUp: creation.
#include "TKSpecialOfferPopUp.h"

TKSpecialOfferPopUp* TKSpecialOfferPopUp::create() { return engine::createAutoreleased<TKSpecialOfferPopUp>(); }

bool TKSpecialOfferPopUp::init() { return TKBasePopUp::init(); }

// Cleanup also stops the node's actions and timers; the parent's reference goes with the
// detachment, so retain the popup to use it afterwards.
void TKSpecialOfferPopUp::removePopUp() { removeFromParentAndCleanup(true); }
