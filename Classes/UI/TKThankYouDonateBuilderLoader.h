// TKThankYouDonateBuilderLoader: lets the layout reader build a TKThankYouDonate where a document
// names the class "TKThankYouDonate".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "platform/engine/LayerLoader.h"
#include "TKThankYouDonate.h"

class TKThankYouDonateBuilderLoader : public TKLayoutNodeLoader<TKThankYouDonateBuilderLoader, TKThankYouDonate, engine::LayerLoader> {};
