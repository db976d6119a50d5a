// TKWriteCannedSocialMessagePopUpLoader: lets the layout reader build a
// TKWriteCannedSocialMessagePopUp where a document names the class
// "TKWriteCannedSocialMessagePopUp".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKWriteCannedSocialMessagePopUp.h"

class TKWriteCannedSocialMessagePopUpLoader : public TKLayoutNodeLoader<TKWriteCannedSocialMessagePopUpLoader, TKWriteCannedSocialMessagePopUp> {};
