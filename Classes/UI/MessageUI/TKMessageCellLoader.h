// TKMessageCellLoader: lets the layout reader build a TKMessageCell where a document names the
// class "TKMessageCell".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKMessageCell.h"

class TKMessageCellLoader : public TKLayoutNodeLoader<TKMessageCellLoader, TKMessageCell> {};
