// TKUnfriendConfirmLoader: lets the layout reader build a TKUnfriendConfirm where a document names
// the class "TKUnfriendConfirm".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKUnfriendConfirm.h"

class TKUnfriendConfirmLoader : public TKLayoutNodeLoader<TKUnfriendConfirmLoader, TKUnfriendConfirm> {};
