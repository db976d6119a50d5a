// TKGuestLoginUILoader: lets the layout reader build a TKGuestLoginUI where a document names the
// class "TKGuestLoginUI".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKGuestLoginUI.h"

class TKGuestLoginUILoader : public TKLayoutNodeLoader<TKGuestLoginUILoader, TKGuestLoginUI> {};
