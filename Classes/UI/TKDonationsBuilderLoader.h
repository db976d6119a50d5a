// TKDonationsBuilderLoader: lets the layout reader build a TKDonations where a document names the
// class "TKDonations".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "platform/engine/LayerLoader.h"
#include "TKDonations.h"

class TKDonationsBuilderLoader : public TKLayoutNodeLoader<TKDonationsBuilderLoader, TKDonations, engine::LayerLoader> {};
