// TKTutorialHarvestPatchLoader: lets the layout reader build a TKTutorialHarvestPatch where a
// document names the class "TKTutorialHarvestPatch".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKTutorialHarvestPatch.h"

class TKTutorialHarvestPatchLoader : public TKLayoutNodeLoader<TKTutorialHarvestPatchLoader, TKTutorialHarvestPatch> {};
