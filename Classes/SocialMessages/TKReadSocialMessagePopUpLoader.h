// TKReadSocialMessagePopUpLoader: lets the layout reader build a TKReadSocialMessagePopUp where a
// document names the class "TKReadSocialMessagePopUp".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKReadSocialMessagePopUp.h"

class TKReadSocialMessagePopUpLoader : public TKLayoutNodeLoader<TKReadSocialMessagePopUpLoader, TKReadSocialMessagePopUp> {};
