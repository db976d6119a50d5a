// TKTrainEngineLoader: lets the layout reader build a TKTrainEngine where a document names the
// class "TKTrainEngine".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKTrainEngine.h"

class TKTrainEngineLoader : public TKLayoutNodeLoader<TKTrainEngineLoader, TKTrainEngine> {};
