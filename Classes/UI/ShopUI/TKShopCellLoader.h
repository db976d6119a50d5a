// TKShopCellLoader: lets the layout reader build a TKShopCell where a document names the class
// "TKShopCell".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKShopCell.h"

class TKShopCellLoader : public TKLayoutNodeLoader<TKShopCellLoader, TKShopCell> {};
