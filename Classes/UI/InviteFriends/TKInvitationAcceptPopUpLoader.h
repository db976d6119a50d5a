// TKInvitationAcceptPopUpLoader: lets the layout reader build a TKInvitationAcceptPopUp where a
// document names the class "TKInvitationAcceptPopUp".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKInvitationAcceptPopUp.h"

class TKInvitationAcceptPopUpLoader : public TKLayoutNodeLoader<TKInvitationAcceptPopUpLoader, TKInvitationAcceptPopUp> {};
