// TKHelpLayerBuilderLoader: lets the layout reader build a TKHelpLayer where a document names the
// class "TKHelpLayer".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "platform/engine/LayerLoader.h"
#include "TKHelpLayer.h"

class TKHelpLayerBuilderLoader : public TKLayoutNodeLoader<TKHelpLayerBuilderLoader, TKHelpLayer, engine::LayerLoader> {};
