// TKDecorationUILoader: lets the layout reader build a TKDecorationUI where a document names the
// class "TKDecorationUI".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKDecorationUI.h"

class TKDecorationUILoader : public TKLayoutNodeLoader<TKDecorationUILoader, TKDecorationUI> {};
