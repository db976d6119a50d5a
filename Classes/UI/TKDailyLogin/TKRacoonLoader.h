// TKRacoonLoader: lets the layout reader build a TKRacoon where a document names the class
// "TKRacoon".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "platform/engine/LayerLoader.h"
#include "TKRacoon.h"

class TKRacoonLoader : public TKLayoutNodeLoader<TKRacoonLoader, TKRacoon, engine::LayerLoader> {};
