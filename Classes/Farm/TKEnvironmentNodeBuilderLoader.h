// TKEnvironmentNodeBuilderLoader: lets the layout reader build a TKEnvironmentNode where a document
// names the class "TKEnvironmentNode".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKEnvironmentNode.h"

class TKEnvironmentNodeBuilderLoader : public TKLayoutNodeLoader<TKEnvironmentNodeBuilderLoader, TKEnvironmentNode> {};
