// TKOrdersBoardLoader: lets the layout reader build a TKOrdersBoard where a document names the
// class "TKOrdersBoard".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKOrdersBoard.h"

class TKOrdersBoardLoader : public TKLayoutNodeLoader<TKOrdersBoardLoader, TKOrdersBoard> {};
