// TKTutorialRacoonLoader: lets the layout reader build a TKTutorialRacoon where a document names
// the class "TKTutorialRacoon".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "platform/engine/LayerLoader.h"
#include "TKTutorialRacoon.h"

class TKTutorialRacoonLoader : public TKLayoutNodeLoader<TKTutorialRacoonLoader, TKTutorialRacoon, engine::LayerLoader> {};
