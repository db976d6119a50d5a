// TKStoragePopUpLoader: lets the layout reader build a TKStoragePopUp where a document names the
// class "TKStoragePopUp".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKStoragePopUp.h"

class TKStoragePopUpLoader : public TKLayoutNodeLoader<TKStoragePopUpLoader, TKStoragePopUp> {};
