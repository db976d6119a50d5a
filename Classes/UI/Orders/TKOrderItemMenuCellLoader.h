// TKOrderItemMenuCellLoader: lets the layout reader build a TKOrderItemMenuCell where a document
// names the class "TKOrderItemMenuCell".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKOrderItemMenuCell.h"

class TKOrderItemMenuCellLoader : public TKLayoutNodeLoader<TKOrderItemMenuCellLoader, TKOrderItemMenuCell> {};
