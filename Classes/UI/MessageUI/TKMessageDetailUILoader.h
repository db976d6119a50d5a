// TKMessageDetailUILoader: lets the layout reader build a TKMessageDetailUI where a document names
// the class "TKMessageDetailUI".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKMessageDetailUI.h"

class TKMessageDetailUILoader : public TKLayoutNodeLoader<TKMessageDetailUILoader, TKMessageDetailUI> {};
