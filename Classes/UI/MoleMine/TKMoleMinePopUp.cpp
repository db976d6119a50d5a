// TKMoleMinePopUp: creation.
#include "TKMoleMinePopUp.h"

TKMoleMinePopUp* TKMoleMinePopUp::create() { return engine::createAutoreleased<TKMoleMinePopUp>(); }

bool TKMoleMinePopUp::init() { return TKBasePopUp::init(); }

void TKMoleMinePopUp::removePopUp() { removeFromParentAndCleanup(true); }

void TKMoleMinePopUp::completedAnimationSequenceNamed(const char*) {}
