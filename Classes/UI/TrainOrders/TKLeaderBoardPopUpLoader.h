// TKLeaderBoardPopUpLoader: lets the layout reader build a TKLeaderBoardPopUp where a document
// names the class "TKLeaderBoardPopUp".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKLeaderBoardPopUp.h"

class TKLeaderBoardPopUpLoader : public TKLayoutNodeLoader<TKLeaderBoardPopUpLoader, TKLeaderBoardPopUp> {};
