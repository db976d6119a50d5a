// TKAchievementCompletePopUpLoader: lets the layout reader build a TKAchievementCompletePopUp where
// a document names the class "TKAchievementCompletePopUp".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "platform/engine/LayerLoader.h"
#include "TKAchievementCompletePopUp.h"

class TKAchievementCompletePopUpLoader : public TKLayoutNodeLoader<TKAchievementCompletePopUpLoader, TKAchievementCompletePopUp, engine::LayerLoader> {};
