// TKInviteCodeFriendsPopUp: creation.
#include "TKInviteCodeFriendsPopUp.h"

TKInviteCodeFriendsPopUp* TKInviteCodeFriendsPopUp::create() { return engine::createAutoreleased<TKInviteCodeFriendsPopUp>(); }

bool TKInviteCodeFriendsPopUp::init() { return TKBasePopUp::init(); }

void TKInviteCodeFriendsPopUp::removePopUp() { removeFromParentAndCleanup(true); }
