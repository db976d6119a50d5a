// TKResourceNeededCellLoader: lets the layout reader build a TKResourceNeededCell where a document
// names the class "TKResourceNeededCell".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKResourceNeededCell.h"

class TKResourceNeededCellLoader : public TKLayoutNodeLoader<TKResourceNeededCellLoader, TKResourceNeededCell> {};
