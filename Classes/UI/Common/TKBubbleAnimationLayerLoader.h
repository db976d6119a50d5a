// TKBubbleAnimationLayerLoader: lets the layout reader build a TKBubbleAnimationLayer where a
// document names the class "TKBubbleAnimationLayer".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKBubbleAnimationLayer.h"

class TKBubbleAnimationLayerLoader : public TKLayoutNodeLoader<TKBubbleAnimationLayerLoader, TKBubbleAnimationLayer> {};
