// TKResourceNeedPopUpLayerBuilderLoader: lets the layout reader build a TKResourceNeedPopUpLayer
// where a document names the class "TKResourceNeedPopUpLayer".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "platform/engine/LayerLoader.h"
#include "TKResourceNeedPopUpLayer.h"

class TKResourceNeedPopUpLayerBuilderLoader : public TKLayoutNodeLoader<TKResourceNeedPopUpLayerBuilderLoader, TKResourceNeedPopUpLayer, engine::LayerLoader> {};
