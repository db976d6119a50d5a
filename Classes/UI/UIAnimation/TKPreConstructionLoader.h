// TKPreConstructionLoader: lets the layout reader build a TKPreConstruction where a document names
// the class "TKPreConstruction".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKPreConstruction.h"

class TKPreConstructionLoader : public TKLayoutNodeLoader<TKPreConstructionLoader, TKPreConstruction> {};
