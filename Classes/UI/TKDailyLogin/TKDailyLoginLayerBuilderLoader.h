// TKDailyLoginLayerBuilderLoader: lets the layout reader build a TKDailyLoginLayer where a document
// names the class "TKDailyLoginLayer".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "platform/engine/LayerLoader.h"
#include "TKDailyLoginLayer.h"

class TKDailyLoginLayerBuilderLoader : public TKLayoutNodeLoader<TKDailyLoginLayerBuilderLoader, TKDailyLoginLayer, engine::LayerLoader> {};
