// TKFreeGemsPopUp: creation.
#include "TKFreeGemsPopUp.h"

TKFreeGemsPopUp* TKFreeGemsPopUp::create() { return engine::createAutoreleased<TKFreeGemsPopUp>(); }

bool TKFreeGemsPopUp::init() { return TKBasePopUp::init(); }

void TKFreeGemsPopUp::removePopUp() { removeFromParentAndCleanup(true); }
