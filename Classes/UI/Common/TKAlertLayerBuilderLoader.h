// TKAlertLayerBuilderLoader: lets the layout reader build a TKAlertLayer where a document names the
// class "TKAlertLayer".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKAlertLayer.h"

class TKAlertLayerBuilderLoader : public TKLayoutNodeLoader<TKAlertLayerBuilderLoader, TKAlertLayer> {};
