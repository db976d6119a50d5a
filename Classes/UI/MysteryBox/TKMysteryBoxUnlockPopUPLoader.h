// TKMysteryBoxUnlockPopUPLoader: lets the layout reader build a TKMysteryBoxUnlockPopUP where a
// document names the class "TKMysteryBoxUnlockPopUP".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "platform/engine/LayerLoader.h"
#include "TKMysteryBoxUnlockPopUP.h"

class TKMysteryBoxUnlockPopUPLoader : public TKLayoutNodeLoader<TKMysteryBoxUnlockPopUPLoader, TKMysteryBoxUnlockPopUP, engine::LayerLoader> {};
