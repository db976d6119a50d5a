// TKInviteFriendsPopUpLoader: lets the layout reader build a TKInviteFriendsPopUp where a document
// names the class "TKInviteFriendsPopUp".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKInviteFriendsPopUp.h"

class TKInviteFriendsPopUpLoader : public TKLayoutNodeLoader<TKInviteFriendsPopUpLoader, TKInviteFriendsPopUp> {};
