// TKTrainStationLeaderboardLoader: lets the layout reader build a TKTrainStationLeaderboard where a
// document names the class "TKTrainStationLeaderboard".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKTrainStationLeaderboard.h"
#include "platform/engine/LayerLoader.h"

class TKTrainStationLeaderboardLoader
    : public TKLayoutNodeLoader<TKTrainStationLeaderboardLoader, TKTrainStationLeaderboard, engine::LayerLoader> {};
