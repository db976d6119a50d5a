// TKSelectLanguagePopUp: creation.
#include "TKSelectLanguagePopUp.h"

TKSelectLanguagePopUp* TKSelectLanguagePopUp::create() { return engine::createAutoreleased<TKSelectLanguagePopUp>(); }

bool TKSelectLanguagePopUp::init() { return TKBasePopUp::init(); }

void TKSelectLanguagePopUp::removePopUp() { removeFromParentAndCleanup(true); }
