// TKUserMessagePopUp: creation.
#include "TKUserMessagePopUp.h"

TKUserMessagePopUp* TKUserMessagePopUp::create() { return engine::createAutoreleased<TKUserMessagePopUp>(); }

bool TKUserMessagePopUp::init() { return TKBasePopUp::init(); }

void TKUserMessagePopUp::removePopUp() { removeFromParentAndCleanup(true); }
