// TKRoadSideShopLayerLoader: lets the layout reader build a TKRoadSideShopLayer where a document
// names the class "TKRoadSideShopLayer".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKRoadSideShopLayer.h"

class TKRoadSideShopLayerLoader
    : public TKLayoutNodeLoader<TKRoadSideShopLayerLoader, TKRoadSideShopLayer> {};
