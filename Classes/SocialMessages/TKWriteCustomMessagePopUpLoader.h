// TKWriteCustomMessagePopUpLoader: lets the layout reader build a TKWriteCustomMessagePopUp where a
// document names the class "TKWriteCustomMessagePopUp".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKWriteCustomMessagePopUp.h"

class TKWriteCustomMessagePopUpLoader : public TKLayoutNodeLoader<TKWriteCustomMessagePopUpLoader, TKWriteCustomMessagePopUp> {};
