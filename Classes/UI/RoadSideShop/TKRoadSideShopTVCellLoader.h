// TKRoadSideShopTVCellLoader: lets the layout reader build a TKRoadSideShopTVCell where a document
// names the class "TKRoadSideShopTVCell".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKRoadSideShopTVCell.h"

class TKRoadSideShopTVCellLoader
    : public TKLayoutNodeLoader<TKRoadSideShopTVCellLoader, TKRoadSideShopTVCell> {};
