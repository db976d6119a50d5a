// TKInviteFriendsAlertPopup: creation.
#include "TKInviteFriendsAlertPopup.h"

TKInviteFriendsAlertPopup* TKInviteFriendsAlertPopup::create() { return engine::createAutoreleased<TKInviteFriendsAlertPopup>(); }

bool TKInviteFriendsAlertPopup::init() { return engine::Layer::init(); }
