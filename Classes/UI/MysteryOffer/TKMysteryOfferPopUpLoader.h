// TKMysteryOfferPopUpLoader: lets the layout reader build a TKMysteryOfferPopUp where a document
// names the class "TKMysteryOfferPopUp".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "platform/engine/LayerLoader.h"
#include "TKMysteryOfferPopUp.h"

class TKMysteryOfferPopUpLoader : public TKLayoutNodeLoader<TKMysteryOfferPopUpLoader, TKMysteryOfferPopUp, engine::LayerLoader> {};
