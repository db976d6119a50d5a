// TKTutorialBreadMakerLoader: lets the layout reader build a TKTutorialBreadMaker where a document
// names the class "TKTutorialBreadMaker".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "platform/engine/LayerLoader.h"
#include "TKTutorialBreadMaker.h"

class TKTutorialBreadMakerLoader : public TKLayoutNodeLoader<TKTutorialBreadMakerLoader, TKTutorialBreadMaker, engine::LayerLoader> {};
