// TKMysteryBoxLoader: lets the layout reader build a TKMysteryBox where a document names the class
// "TKMysteryBox".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "platform/engine/LayerLoader.h"
#include "TKMysteryBox.h"

class TKMysteryBoxLoader : public TKLayoutNodeLoader<TKMysteryBoxLoader, TKMysteryBox, engine::LayerLoader> {};
