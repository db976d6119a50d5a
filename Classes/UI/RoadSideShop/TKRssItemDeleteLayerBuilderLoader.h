// TKRssItemDeleteLayerBuilderLoader: lets the layout reader build a TKRssItemDeleteLayer where a
// document names the class "TKRssItemDeleteLayer".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKRssItemDeleteLayer.h"

class TKRssItemDeleteLayerBuilderLoader : public TKLayoutNodeLoader<TKRssItemDeleteLayerBuilderLoader, TKRssItemDeleteLayer> {};
