// TKGiftBoxAnimationLoader: lets the layout reader build a TKGiftBoxAnimation where a document
// names the class "TKGiftBoxAnimation".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "platform/engine/LayerLoader.h"
#include "TKGiftBoxAnimation.h"

class TKGiftBoxAnimationLoader : public TKLayoutNodeLoader<TKGiftBoxAnimationLoader, TKGiftBoxAnimation, engine::LayerLoader> {};
