// TKTrainStationLeaderboardLoader: lets the layout reader build a TKTrainStationLeaderboard where a
// document names the class "TKTrainStationLeaderboard".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKTrainStationLeaderboard.h"

class TKTrainStationLeaderboardLoader : public TKLayoutNodeLoader<TKTrainStationLeaderboardLoader, TKTrainStationLeaderboard> {};
