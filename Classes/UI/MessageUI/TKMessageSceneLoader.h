// TKMessageSceneLoader: lets the layout reader build a TKMessageScene where a document names the
// class "MessageScene".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKMessageScene.h"

class TKMessageSceneLoader : public TKLayoutNodeLoader<TKMessageSceneLoader, TKMessageScene> {};
