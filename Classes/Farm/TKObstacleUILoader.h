// TKObstacleUILoader: lets the layout reader build a TKObstacleUI where a document names the class
// "TKObstacleUI".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKObstacleUI.h"

class TKObstacleUILoader : public TKLayoutNodeLoader<TKObstacleUILoader, TKObstacleUI> {};
