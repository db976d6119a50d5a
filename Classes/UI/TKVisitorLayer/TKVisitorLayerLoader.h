// TKVisitorLayerLoader: lets the layout reader build a TKVisitorLayer where a document names the
// class "TKVisitorLayer".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "platform/engine/LayerLoader.h"
#include "TKVisitorLayer.h"

class TKVisitorLayerLoader : public TKLayoutNodeLoader<TKVisitorLayerLoader, TKVisitorLayer, engine::LayerLoader> {};
