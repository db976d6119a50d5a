// TKRateUsPopUpLoader: lets the layout reader build a TKRateUsPopUp where a document names the
// class "TKRateUsPopUp".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "platform/engine/LayerLoader.h"
#include "TKRateUsPopUp.h"

class TKRateUsPopUpLoader : public TKLayoutNodeLoader<TKRateUsPopUpLoader, TKRateUsPopUp, engine::LayerLoader> {};
