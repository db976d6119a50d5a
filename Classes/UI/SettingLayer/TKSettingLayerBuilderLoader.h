// TKSettingLayerBuilderLoader: lets the layout reader build a TKSettingLayer where a document names
// the class "TKSettingLayer".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "platform/engine/LayerLoader.h"
#include "TKSettingLayer.h"

class TKSettingLayerBuilderLoader : public TKLayoutNodeLoader<TKSettingLayerBuilderLoader, TKSettingLayer, engine::LayerLoader> {};
