// TKAboutusLayerBuilderLoader: lets the layout reader build a TKAboutusLayer where a document names
// the class "TKAboutusLayer".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "platform/engine/LayerLoader.h"
#include "TKAboutusLayer.h"

class TKAboutusLayerBuilderLoader : public TKLayoutNodeLoader<TKAboutusLayerBuilderLoader, TKAboutusLayer, engine::LayerLoader> {};
