// TKStorageUpgradePopUpLoader: lets the layout reader build a TKStorageUpgradePopUp where a
// document names the class "TKStorageUpgradePopUp".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "platform/engine/LayerLoader.h"
#include "TKStorageUpgradePopUp.h"

class TKStorageUpgradePopUpLoader : public TKLayoutNodeLoader<TKStorageUpgradePopUpLoader, TKStorageUpgradePopUp, engine::LayerLoader> {};
