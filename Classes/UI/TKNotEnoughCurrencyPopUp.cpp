// TKNotEnoughCurrencyPopUp: creation.
#include "TKNotEnoughCurrencyPopUp.h"

TKNotEnoughCurrencyPopUp* TKNotEnoughCurrencyPopUp::create() { return engine::createAutoreleased<TKNotEnoughCurrencyPopUp>(); }

bool TKNotEnoughCurrencyPopUp::init() { return TKBasePopUp::init(); }

void TKNotEnoughCurrencyPopUp::removePopUp() { removeFromParentAndCleanup(true); }
