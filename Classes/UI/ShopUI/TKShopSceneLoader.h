// TKShopSceneLoader: lets the layout reader build a TKShopScene where a document names the class
// "ShopScene".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKShopScene.h"

class TKShopSceneLoader : public TKLayoutNodeLoader<TKShopSceneLoader, TKShopScene> {};
