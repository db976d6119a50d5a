// TKGiftBoxLoader: lets the layout reader build a TKGiftBox where a document names the class
// "TKGiftBox".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "platform/engine/LayerLoader.h"
#include "TKGiftBox.h"

class TKGiftBoxLoader : public TKLayoutNodeLoader<TKGiftBoxLoader, TKGiftBox, engine::LayerLoader> {};
