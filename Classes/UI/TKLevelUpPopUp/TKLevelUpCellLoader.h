// TKLevelUpCellLoader: lets the layout reader build a TKLevelUpCell where a document names the
// class "TKLevelUpCell".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKLevelUpCell.h"

class TKLevelUpCellLoader : public TKLayoutNodeLoader<TKLevelUpCellLoader, TKLevelUpCell> {};
