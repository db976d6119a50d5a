// TKTutorialCommonPopUp: creation.
#include "TKTutorialCommonPopUp.h"

TKTutorialCommonPopUp* TKTutorialCommonPopUp::create() { return engine::createAutoreleased<TKTutorialCommonPopUp>(); }

bool TKTutorialCommonPopUp::init() { return TKBasePopUp::init(); }

void TKTutorialCommonPopUp::removePopUp() { removeFromParentAndCleanup(true); }
