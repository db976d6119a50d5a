// TKInAppPopUpLoader: lets the layout reader build a TKInAppPopUp where a document names the class
// "TKInAppPopUp".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKInAppPopUp.h"

class TKInAppPopUpLoader : public TKLayoutNodeLoader<TKInAppPopUpLoader, TKInAppPopUp> {};
