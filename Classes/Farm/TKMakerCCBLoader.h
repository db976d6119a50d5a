// TKMakerCCBLoader: lets the layout reader build a TKMakerCCB where a document names the class
// "TKMakerCCB".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKMakerCCB.h"

class TKMakerCCBLoader : public TKLayoutNodeLoader<TKMakerCCBLoader, TKMakerCCB> {};
