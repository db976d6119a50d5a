// TKNewsPaperLayerLoader: lets the layout reader build a TKNewsPaperLayer where a document names
// the class "TKNewsPaperLayer".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKNewsPaperLayer.h"

class TKNewsPaperLayerLoader : public TKLayoutNodeLoader<TKNewsPaperLayerLoader, TKNewsPaperLayer> {};
