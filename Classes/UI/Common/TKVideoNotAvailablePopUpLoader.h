// TKVideoNotAvailablePopUpLoader: lets the layout reader build a TKVideoNotAvailablePopUp where a
// document names the class "TKVideoNotAvailablePopUp".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKVideoNotAvailablePopUp.h"

class TKVideoNotAvailablePopUpLoader : public TKLayoutNodeLoader<TKVideoNotAvailablePopUpLoader, TKVideoNotAvailablePopUp> {};
