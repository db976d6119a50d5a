// TKStorageFullPopUpLayerBuilderLoader: lets the layout reader build a TKStorageFullPopUpLayer
// where a document names the class "TKStorageFullPopUpLayer".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "platform/engine/LayerLoader.h"
#include "TKStorageFullPopUpLayer.h"

class TKStorageFullPopUpLayerBuilderLoader : public TKLayoutNodeLoader<TKStorageFullPopUpLayerBuilderLoader, TKStorageFullPopUpLayer, engine::LayerLoader> {};
