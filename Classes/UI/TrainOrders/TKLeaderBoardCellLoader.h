// TKLeaderBoardCellLoader: lets the layout reader build a TKLeaderBoardCell where a document names
// the class "TKLeaderBoardCell".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKLeaderBoardCell.h"

class TKLeaderBoardCellLoader : public TKLayoutNodeLoader<TKLeaderBoardCellLoader, TKLeaderBoardCell> {};
