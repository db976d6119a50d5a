// TKTrainStationLoader: lets the layout reader build a TKTrainStation where a document names the
// class "TKTrainStation".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKTrainStation.h"
#include "platform/engine/LayerLoader.h"

class TKTrainStationLoader : public TKLayoutNodeLoader<TKTrainStationLoader, TKTrainStation, engine::LayerLoader> {};
