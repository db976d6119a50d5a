// TKItemSaleConfirmPopUp: creation.
#include "TKItemSaleConfirmPopUp.h"

TKItemSaleConfirmPopUp* TKItemSaleConfirmPopUp::create() { return engine::createAutoreleased<TKItemSaleConfirmPopUp>(); }

bool TKItemSaleConfirmPopUp::init() { return TKBasePopUp::init(); }

void TKItemSaleConfirmPopUp::removePopUp() { removeFromParentAndCleanup(true); }
