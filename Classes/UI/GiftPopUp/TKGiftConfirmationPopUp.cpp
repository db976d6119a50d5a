// TKGiftConfirmationPopUp: creation.
#include "TKGiftConfirmationPopUp.h"

TKGiftConfirmationPopUp* TKGiftConfirmationPopUp::create() { return engine::createAutoreleased<TKGiftConfirmationPopUp>(); }

bool TKGiftConfirmationPopUp::init() { return TKBasePopUp::init(); }

void TKGiftConfirmationPopUp::removePopUp() { removeFromParentAndCleanup(true); }
