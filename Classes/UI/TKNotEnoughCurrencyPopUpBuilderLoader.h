// TKNotEnoughCurrencyPopUpBuilderLoader: lets the layout reader build a TKNotEnoughCurrencyPopUp
// where a document names the class "TKNotEnoughCurrencyPopUp".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "platform/engine/LayerLoader.h"
#include "TKNotEnoughCurrencyPopUp.h"

class TKNotEnoughCurrencyPopUpBuilderLoader : public TKLayoutNodeLoader<TKNotEnoughCurrencyPopUpBuilderLoader, TKNotEnoughCurrencyPopUp, engine::LayerLoader> {};
