// BubbleAnimatedMenuLoader: lets the layout reader build a BubbleAnimatedMenu where a document
// names the class "BubbleAnimatedMenu".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "BubbleAnimatedMenu.h"

class BubbleAnimatedMenuLoader : public TKLayoutNodeLoader<BubbleAnimatedMenuLoader, BubbleAnimatedMenu> {};
