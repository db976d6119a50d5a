// TKUseLastCrop: creation.
#include "TKUseLastCrop.h"

TKUseLastCrop* TKUseLastCrop::create() { return engine::createAutoreleased<TKUseLastCrop>(); }

bool TKUseLastCrop::init() { return TKBasePopUp::init(); }

void TKUseLastCrop::removePopUp() { removeFromParentAndCleanup(true); }
