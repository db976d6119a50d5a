// TKGiftConfirmationPopUpLoader: lets the layout reader build a TKGiftConfirmationPopUp where a
// document names the class "TKGiftConfirmationPopUp".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "platform/engine/LayerLoader.h"
#include "TKGiftConfirmationPopUp.h"

class TKGiftConfirmationPopUpLoader
    : public TKLayoutNodeLoader<TKGiftConfirmationPopUpLoader, TKGiftConfirmationPopUp, engine::LayerLoader> {};
