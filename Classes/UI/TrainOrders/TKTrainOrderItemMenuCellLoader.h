// TKTrainOrderItemMenuCellLoader: lets the layout reader build a TKTrainOrderItemMenuCell where a
// document names the class "TKTrainOrderItemMenuCell".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKTrainOrderItemMenuCell.h"

class TKTrainOrderItemMenuCellLoader : public TKLayoutNodeLoader<TKTrainOrderItemMenuCellLoader, TKTrainOrderItemMenuCell> {};
