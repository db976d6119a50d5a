// TKTrainNextOrdersCellLoader: lets the layout reader build a TKTrainNextOrdersCell where a
// document names the class "TKTrainNextOrdersCell".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKTrainNextOrdersCell.h"

class TKTrainNextOrdersCellLoader : public TKLayoutNodeLoader<TKTrainNextOrdersCellLoader, TKTrainNextOrdersCell> {};
