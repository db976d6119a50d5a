// TKPostManLoader: lets the layout reader build a TKPostMan where a document names the class
// "TKPostMan".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKPostMan.h"

class TKPostManLoader : public TKLayoutNodeLoader<TKPostManLoader, TKPostMan> {};
