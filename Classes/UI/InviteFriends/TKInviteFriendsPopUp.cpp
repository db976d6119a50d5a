// TKInviteFriendsPopUp: creation.
#include "TKInviteFriendsPopUp.h"

TKInviteFriendsPopUp* TKInviteFriendsPopUp::getInstance() { return create(); }

TKInviteFriendsPopUp* TKInviteFriendsPopUp::create() { return engine::createAutoreleased<TKInviteFriendsPopUp>(); }

bool TKInviteFriendsPopUp::init() { return TKBasePopUp::init(); }

void TKInviteFriendsPopUp::removePopUp() { removeFromParentAndCleanup(true); }
