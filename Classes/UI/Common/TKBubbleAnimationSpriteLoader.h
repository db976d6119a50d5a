// TKBubbleAnimationSpriteLoader: lets the layout reader build a TKBubbleAnimationSprite where a
// document names the class "TKBubbleAnimationSprite".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKBubbleAnimationSprite.h"

class TKBubbleAnimationSpriteLoader : public TKLayoutNodeLoader<TKBubbleAnimationSpriteLoader, TKBubbleAnimationSprite> {};
