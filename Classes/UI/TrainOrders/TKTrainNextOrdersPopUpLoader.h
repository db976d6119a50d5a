// TKTrainNextOrdersPopUpLoader: lets the layout reader build a TKTrainNextOrdersPopUp where a
// document names the class "TKTrainNextOrdersPopUp".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "platform/engine/LayerLoader.h"
#include "TKTrainNextOrdersPopUp.h"

class TKTrainNextOrdersPopUpLoader : public TKLayoutNodeLoader<TKTrainNextOrdersPopUpLoader, TKTrainNextOrdersPopUp, engine::LayerLoader> {};
