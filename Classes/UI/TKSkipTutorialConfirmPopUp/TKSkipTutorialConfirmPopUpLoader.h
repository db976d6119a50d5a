// TKSkipTutorialConfirmPopUpLoader: lets the layout reader build a TKSkipTutorialConfirmPopUp where
// a document names the class "TKSkipTutorialConfirmPopUp".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKSkipTutorialConfirmPopUp.h"

class TKSkipTutorialConfirmPopUpLoader : public TKLayoutNodeLoader<TKSkipTutorialConfirmPopUpLoader, TKSkipTutorialConfirmPopUp> {};
