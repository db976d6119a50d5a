// TKOrderTruckLoader: lets the layout reader build a TKOrderTruck where a document names the class
// "TKOrderTruck".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKOrderTruck.h"

class TKOrderTruckLoader : public TKLayoutNodeLoader<TKOrderTruckLoader, TKOrderTruck> {};
