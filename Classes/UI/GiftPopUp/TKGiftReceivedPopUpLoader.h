// TKGiftReceivedPopUpLoader: lets the layout reader build a TKGiftReceivedPopUp where a document
// names the class "TKGiftReceivedPopUp".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "platform/engine/LayerLoader.h"
#include "TKGiftReceivedPopUp.h"

class TKGiftReceivedPopUpLoader
    : public TKLayoutNodeLoader<TKGiftReceivedPopUpLoader, TKGiftReceivedPopUp, engine::LayerLoader> {};
