// TKTutorialBuyChickenLoader: lets the layout reader build a TKTutorialBuyChicken where a document
// names the class "TKTutorialBuyChicken".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "platform/engine/LayerLoader.h"
#include "TKTutorialBuyChicken.h"

class TKTutorialBuyChickenLoader : public TKLayoutNodeLoader<TKTutorialBuyChickenLoader, TKTutorialBuyChicken, engine::LayerLoader> {};
