// TKEnvironmentSubNodeBuilderLoader: lets the layout reader build a TKEnvironmentSubNode where a
// document names the class "TKEnvironmentSubNode".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKEnvironmentSubNode.h"

class TKEnvironmentSubNodeBuilderLoader : public TKLayoutNodeLoader<TKEnvironmentSubNodeBuilderLoader, TKEnvironmentSubNode> {};
