// TKLevelUpPopUpLoader: lets the layout reader build a TKLevelUpPopUp where a document names the
// class "TKLevelUpPopUp".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKLevelUpPopUp.h"

class TKLevelUpPopUpLoader : public TKLayoutNodeLoader<TKLevelUpPopUpLoader, TKLevelUpPopUp> {};
