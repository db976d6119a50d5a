// TKTreeUILoader: lets the layout reader build a TKTreeUI where a document names the class
// "TKTreeUI".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKTreeUI.h"

class TKTreeUILoader : public TKLayoutNodeLoader<TKTreeUILoader, TKTreeUI> {};
