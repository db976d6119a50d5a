// TKMysteryOfferPopUp: creation.
#include "TKMysteryOfferPopUp.h"

TKMysteryOfferPopUp* TKMysteryOfferPopUp::create() { return engine::createAutoreleased<TKMysteryOfferPopUp>(); }

bool TKMysteryOfferPopUp::init() { return TKBasePopUp::init(); }

void TKMysteryOfferPopUp::removePopUp() { removeFromParentAndCleanup(true); }
