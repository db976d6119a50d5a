// TKSocialSceneLoader: lets the layout reader build a TKSocialScene where a document names the
// class "TKSocialScene".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKSocialScene.h"

class TKSocialSceneLoader : public TKLayoutNodeLoader<TKSocialSceneLoader, TKSocialScene> {};
