// TKStoryLayerLoader: lets the layout reader build a TKStoryLayer where a document names the class
// "TKStoryLayer".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "platform/engine/LayerLoader.h"
#include "TKStoryLayer.h"

class TKStoryLayerLoader : public TKLayoutNodeLoader<TKStoryLayerLoader, TKStoryLayer, engine::LayerLoader> {};
