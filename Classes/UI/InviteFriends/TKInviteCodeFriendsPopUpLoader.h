// TKInviteCodeFriendsPopUpLoader: lets the layout reader build a TKInviteCodeFriendsPopUp where a
// document names the class "TKInviteCodeFriendsPopUp".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKInviteCodeFriendsPopUp.h"

class TKInviteCodeFriendsPopUpLoader : public TKLayoutNodeLoader<TKInviteCodeFriendsPopUpLoader, TKInviteCodeFriendsPopUp> {};
