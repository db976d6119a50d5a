// TKFarmStatsPopupLoader: lets the layout reader build a TKFarmStatsPopup where a document names
// the class "TKFarmStatsPopup".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKFarmStatsPopup.h"

class TKFarmStatsPopupLoader : public TKLayoutNodeLoader<TKFarmStatsPopupLoader, TKFarmStatsPopup> {};
