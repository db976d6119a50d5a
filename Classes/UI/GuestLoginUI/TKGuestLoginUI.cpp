// TKGuestLoginUI: creation.
#include "TKGuestLoginUI.h"

TKGuestLoginUI* TKGuestLoginUI::getInstance() { return create(); }

TKGuestLoginUI* TKGuestLoginUI::create() { return engine::createAutoreleased<TKGuestLoginUI>(); }

bool TKGuestLoginUI::init() { return TKBasePopUp::init(); }

void TKGuestLoginUI::removePopUp() { removeFromParentAndCleanup(true); }
