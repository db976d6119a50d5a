// TKTrainCarLoader: lets the layout reader build a TKTrainCar where a document names the class
// "TKTrainCar".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKTrainCar.h"

class TKTrainCarLoader : public TKLayoutNodeLoader<TKTrainCarLoader, TKTrainCar> {};
