// TKUserMessagePopUpLoader: lets the layout reader build a TKUserMessagePopUp where a document
// names the class "TKUserMessagePopUp".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "platform/engine/LayerLoader.h"
#include "TKUserMessagePopUp.h"

class TKUserMessagePopUpLoader : public TKLayoutNodeLoader<TKUserMessagePopUpLoader, TKUserMessagePopUp, engine::LayerLoader> {};
