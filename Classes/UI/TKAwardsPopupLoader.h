// TKAwardsPopupLoader: lets the layout reader build a TKAwardsPopup where a document names the
// class "TKAwardsPopup".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKAwardsPopup.h"

class TKAwardsPopupLoader : public TKLayoutNodeLoader<TKAwardsPopupLoader, TKAwardsPopup> {};
