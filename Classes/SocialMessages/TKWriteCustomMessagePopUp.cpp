// TKWriteCustomMessagePopUp: creation.
#include "TKWriteCustomMessagePopUp.h"

TKWriteCustomMessagePopUp* TKWriteCustomMessagePopUp::create() { return engine::createAutoreleased<TKWriteCustomMessagePopUp>(); }

bool TKWriteCustomMessagePopUp::init() { return TKBasePopUp::init(); }

void TKWriteCustomMessagePopUp::removePopUp() { removeFromParentAndCleanup(true); }
