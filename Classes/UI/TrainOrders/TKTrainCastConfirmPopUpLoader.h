// TKTrainCastConfirmPopUpLoader: lets the layout reader build a TKTrainCastConfirmPopUp where a
// document names the class "TKTrainCastConfirmPopUp".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKTrainCastConfirmPopUp.h"

class TKTrainCastConfirmPopUpLoader : public TKLayoutNodeLoader<TKTrainCastConfirmPopUpLoader, TKTrainCastConfirmPopUp> {};
