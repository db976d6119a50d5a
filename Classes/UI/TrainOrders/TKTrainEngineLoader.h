// TKTrainEngineLoader: lets the layout reader build a TKTrainEngine where a document names the
// class "TKTrainEngine".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKTrainEngine.h"
#include "platform/engine/LayerLoader.h"

class TKTrainEngineLoader : public TKLayoutNodeLoader<TKTrainEngineLoader, TKTrainEngine, engine::LayerLoader> {};
