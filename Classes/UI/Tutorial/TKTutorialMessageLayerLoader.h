// TKTutorialMessageLayerLoader: lets the layout reader build a TKTutorialMessageLayer where a
// document names the class "TKTutorialMessageLayer".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "platform/engine/LayerLoader.h"
#include "TKTutorialMessageLayer.h"

class TKTutorialMessageLayerLoader : public TKLayoutNodeLoader<TKTutorialMessageLayerLoader, TKTutorialMessageLayer, engine::LayerLoader> {};
