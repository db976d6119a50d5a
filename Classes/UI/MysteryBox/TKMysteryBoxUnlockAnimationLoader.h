// TKMysteryBoxUnlockAnimationLoader: lets the layout reader build a TKMysteryBoxUnlockAnimation
// where a document names the class "TKMysteryBoxUnlockAnimation".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "platform/engine/LayerLoader.h"
#include "TKMysteryBoxUnlockAnimation.h"

class TKMysteryBoxUnlockAnimationLoader : public TKLayoutNodeLoader<TKMysteryBoxUnlockAnimationLoader, TKMysteryBoxUnlockAnimation, engine::LayerLoader> {};
