// TKFreeGemsPopUpLoader: lets the layout reader build a TKFreeGemsPopUp where a document names the
// class "TKFreeGemsPopUp".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKFreeGemsPopUp.h"

class TKFreeGemsPopUpLoader : public TKLayoutNodeLoader<TKFreeGemsPopUpLoader, TKFreeGemsPopUp> {};
