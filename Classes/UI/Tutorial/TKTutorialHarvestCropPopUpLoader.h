// TKTutorialHarvestCropPopUpLoader: lets the layout reader build a TKTutorialHarvestCropPopUp where
// a document names the class "TKTutorialHarvestCropPopUp".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "platform/engine/LayerLoader.h"
#include "TKTutorialHarvestCropPopUp.h"

class TKTutorialHarvestCropPopUpLoader
    : public TKLayoutNodeLoader<TKTutorialHarvestCropPopUpLoader, TKTutorialHarvestCropPopUp, engine::LayerLoader> {};
