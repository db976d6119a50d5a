// TKGiftPaperLayerLoader: lets the layout reader build a TKGiftPaperLayer where a document names
// the class "TKGiftPaperLayer".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "platform/engine/LayerLoader.h"
#include "TKGiftPaperLayer.h"

class TKGiftPaperLayerLoader
    : public TKLayoutNodeLoader<TKGiftPaperLayerLoader, TKGiftPaperLayer, engine::LayerLoader> {};
