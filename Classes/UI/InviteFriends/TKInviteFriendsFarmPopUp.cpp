// TKInviteFriendsFarmPopUp: creation.
#include "TKInviteFriendsFarmPopUp.h"

TKInviteFriendsFarmPopUp* TKInviteFriendsFarmPopUp::create() { return engine::createAutoreleased<TKInviteFriendsFarmPopUp>(); }

bool TKInviteFriendsFarmPopUp::init() { return TKBasePopUp::init(); }

void TKInviteFriendsFarmPopUp::removePopUp() { removeFromParentAndCleanup(true); }
