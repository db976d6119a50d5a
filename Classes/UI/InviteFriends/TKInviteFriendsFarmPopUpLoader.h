// TKInviteFriendsFarmPopUpLoader: lets the layout reader build a TKInviteFriendsFarmPopUp where a
// document names the class "TKInviteFriendsFarmPopUp".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKInviteFriendsFarmPopUp.h"

class TKInviteFriendsFarmPopUpLoader : public TKLayoutNodeLoader<TKInviteFriendsFarmPopUpLoader, TKInviteFriendsFarmPopUp> {};
