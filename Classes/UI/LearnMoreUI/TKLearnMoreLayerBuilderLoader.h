// TKLearnMoreLayerBuilderLoader: lets the layout reader build a TKLearnMoreLayer where a document
// names the class "TKLearnMoreLayer".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "platform/engine/LayerLoader.h"
#include "TKLearnMoreLayer.h"

class TKLearnMoreLayerBuilderLoader : public TKLayoutNodeLoader<TKLearnMoreLayerBuilderLoader, TKLearnMoreLayer, engine::LayerLoader> {};
