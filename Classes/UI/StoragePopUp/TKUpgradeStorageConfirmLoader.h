// TKUpgradeStorageConfirmLoader: lets the layout reader build a TKUpgradeStorageConfirm where a
// document names the class "TKUpgradeStorageConfirm".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKUpgradeStorageConfirm.h"

class TKUpgradeStorageConfirmLoader : public TKLayoutNodeLoader<TKUpgradeStorageConfirmLoader, TKUpgradeStorageConfirm> {};
