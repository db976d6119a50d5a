// TKInAppCellLoader: lets the layout reader build a TKInAppCell where a document names the class
// "TKInAppCell".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKInAppCell.h"

class TKInAppCellLoader : public TKLayoutNodeLoader<TKInAppCellLoader, TKInAppCell> {};
