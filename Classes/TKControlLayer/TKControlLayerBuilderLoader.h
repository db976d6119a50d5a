// TKControlLayerBuilderLoader: lets the layout reader build a TKControlLayer where a document names
// the class "TKControlLayer".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "platform/engine/LayerLoader.h"
#include "TKControlLayer.h"

class TKControlLayerBuilderLoader : public TKLayoutNodeLoader<TKControlLayerBuilderLoader, TKControlLayer, engine::LayerLoader> {};
