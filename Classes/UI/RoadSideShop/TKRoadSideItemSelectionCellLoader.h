// TKRoadSideItemSelectionCellLoader: lets the layout reader build a TKRoadSideItemSelectionCell
// where a document names the class "TKRoadSideItemSelectionCell".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKRoadSideItemSelectionCell.h"

class TKRoadSideItemSelectionCellLoader : public TKLayoutNodeLoader<TKRoadSideItemSelectionCellLoader, TKRoadSideItemSelectionCell> {};
