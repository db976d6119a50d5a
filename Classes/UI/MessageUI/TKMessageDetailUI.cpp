// TKMessageDetailUI: creation.
#include "TKMessageDetailUI.h"

TKMessageDetailUI* TKMessageDetailUI::create() { return engine::createAutoreleased<TKMessageDetailUI>(); }

bool TKMessageDetailUI::init() { return TKBasePopUp::init(); }

void TKMessageDetailUI::removePopUp() { removeFromParentAndCleanup(true); }
