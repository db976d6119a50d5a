// TKQuestsPopUpLoader: lets the layout reader build a TKQuestsPopUp where a document names the
// class "TKQuestsPopUp".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKQuestsPopUp.h"

class TKQuestsPopUpLoader : public TKLayoutNodeLoader<TKQuestsPopUpLoader, TKQuestsPopUp> {};
