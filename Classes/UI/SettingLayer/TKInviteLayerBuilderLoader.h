// TKInviteLayerBuilderLoader: lets the layout reader build a TKInviteLayer where a document names
// the class "TKInviteLayer".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "platform/engine/LayerLoader.h"
#include "TKInviteLayer.h"

class TKInviteLayerBuilderLoader : public TKLayoutNodeLoader<TKInviteLayerBuilderLoader, TKInviteLayer, engine::LayerLoader> {};
