// TKMoleMinePopUpLoader: lets the layout reader build a TKMoleMinePopUp where a document names the
// class "TKMoleMinePopUp".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKMoleMinePopUp.h"

class TKMoleMinePopUpLoader : public TKLayoutNodeLoader<TKMoleMinePopUpLoader, TKMoleMinePopUp> {};
