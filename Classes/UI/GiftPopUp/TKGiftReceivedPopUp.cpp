// TKGiftReceivedPopUp: creation.
#include "TKGiftReceivedPopUp.h"

TKGiftReceivedPopUp* TKGiftReceivedPopUp::create() { return engine::createAutoreleased<TKGiftReceivedPopUp>(); }

bool TKGiftReceivedPopUp::init() { return TKBasePopUp::init(); }

void TKGiftReceivedPopUp::removePopUp() { removeFromParentAndCleanup(true); }
