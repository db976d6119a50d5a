// TKTreeRevivalNotifierLoader: lets the layout reader build a TKTreeRevivalNotifier where a
// document names the class "TKTreeRevivalNotifier".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKTreeRevivalNotifier.h"

class TKTreeRevivalNotifierLoader : public TKLayoutNodeLoader<TKTreeRevivalNotifierLoader, TKTreeRevivalNotifier> {};
