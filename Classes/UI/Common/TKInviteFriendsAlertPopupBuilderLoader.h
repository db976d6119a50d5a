// TKInviteFriendsAlertPopupBuilderLoader: lets the layout reader build a TKInviteFriendsAlertPopup
// where a document names the class "TKInviteFriendsAlertPopup".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKInviteFriendsAlertPopup.h"

class TKInviteFriendsAlertPopupBuilderLoader : public TKLayoutNodeLoader<TKInviteFriendsAlertPopupBuilderLoader, TKInviteFriendsAlertPopup> {};
