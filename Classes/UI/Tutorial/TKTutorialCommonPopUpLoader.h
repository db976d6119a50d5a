// TKTutorialCommonPopUpLoader: lets the layout reader build a TKTutorialCommonPopUp where a
// document names the class "TKTutorialCommonPopUp".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "platform/engine/LayerLoader.h"
#include "TKTutorialCommonPopUp.h"

class TKTutorialCommonPopUpLoader : public TKLayoutNodeLoader<TKTutorialCommonPopUpLoader, TKTutorialCommonPopUp, engine::LayerLoader> {};
