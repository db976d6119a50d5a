// TKMoleMineLoader: lets the layout reader build a TKMoleMine where a document names the class
// "TKMoleMine".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKMoleMine.h"

class TKMoleMineLoader : public TKLayoutNodeLoader<TKMoleMineLoader, TKMoleMine> {};
