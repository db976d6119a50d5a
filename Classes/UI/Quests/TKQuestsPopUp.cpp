// TKQuestsPopUp: creation.
#include "TKQuestsPopUp.h"

TKQuestsPopUp* TKQuestsPopUp::create() { return engine::createAutoreleased<TKQuestsPopUp>(); }

bool TKQuestsPopUp::init() { return TKBasePopUp::init(); }

void TKQuestsPopUp::removePopUp() { removeFromParentAndCleanup(true); }
