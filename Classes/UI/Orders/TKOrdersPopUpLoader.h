// TKOrdersPopUpLoader: lets the layout reader build a TKOrdersPopup where a document names the
// class "TKOrdersPopup".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKOrdersPopup.h"

class TKOrdersPopUpLoader : public TKLayoutNodeLoader<TKOrdersPopUpLoader, TKOrdersPopup> {};
