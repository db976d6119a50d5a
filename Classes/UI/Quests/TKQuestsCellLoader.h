// TKQuestsCellLoader: lets the layout reader build a TKQuestsCell where a document names the class
// "TKQuestsCell".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKQuestsCell.h"

class TKQuestsCellLoader : public TKLayoutNodeLoader<TKQuestsCellLoader, TKQuestsCell> {};
