// TKSelectLanguagePopUpLoader: lets the layout reader build a TKSelectLanguagePopUp where a
// document names the class "TKSelectLanguagePopUp".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKSelectLanguagePopUp.h"

class TKSelectLanguagePopUpLoader : public TKLayoutNodeLoader<TKSelectLanguagePopUpLoader, TKSelectLanguagePopUp> {};
