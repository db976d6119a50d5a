// TKLanguageCellLoader: lets the layout reader build a TKLanguageCell where a document names the
// class "TKLanguageCell".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKLanguageCell.h"

class TKLanguageCellLoader : public TKLayoutNodeLoader<TKLanguageCellLoader, TKLanguageCell> {};
