// TKTrainOrdersPopUpLoader: lets the layout reader build a TKTrainOrdersPopUp where a document
// names the class "TKTrainOrdersPopUp".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKTrainOrdersPopUp.h"

class TKTrainOrdersPopUpLoader : public TKLayoutNodeLoader<TKTrainOrdersPopUpLoader, TKTrainOrdersPopUp> {};
