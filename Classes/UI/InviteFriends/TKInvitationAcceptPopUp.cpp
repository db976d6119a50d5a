// TKInvitationAcceptPopUp: creation.
#include "TKInvitationAcceptPopUp.h"

TKInvitationAcceptPopUp* TKInvitationAcceptPopUp::create() { return engine::createAutoreleased<TKInvitationAcceptPopUp>(); }

bool TKInvitationAcceptPopUp::init() { return TKBasePopUp::init(); }

void TKInvitationAcceptPopUp::removePopUp() { removeFromParentAndCleanup(true); }
