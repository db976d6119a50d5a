// TKOutputSpriteLoader: lets the layout reader build a TKOutputSprite where a document names the
// class "TKOutputSprite".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKOutputSprite.h"

class TKOutputSpriteLoader : public TKLayoutNodeLoader<TKOutputSpriteLoader, TKOutputSprite> {};
