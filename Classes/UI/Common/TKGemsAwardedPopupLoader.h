// TKGemsAwardedPopupLoader: lets the layout reader build a TKGemsAwardedPopup where a document
// names the class "TKGemsAwardedPopup".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKGemsAwardedPopup.h"

class TKGemsAwardedPopupLoader : public TKLayoutNodeLoader<TKGemsAwardedPopupLoader, TKGemsAwardedPopup> {};
