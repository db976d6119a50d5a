// TKDeleteObjectConfirm: creation.
#include "TKDeleteObjectConfirm.h"

TKDeleteObjectConfirm* TKDeleteObjectConfirm::create() { return engine::createAutoreleased<TKDeleteObjectConfirm>(); }

bool TKDeleteObjectConfirm::init() { return TKBasePopUp::init(); }

void TKDeleteObjectConfirm::removePopUp() { removeFromParentAndCleanup(true); }
