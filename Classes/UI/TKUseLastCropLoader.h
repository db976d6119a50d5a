// TKUseLastCropLoader: lets the layout reader build a TKUseLastCrop where a document names the
// class "TKUseLastCrop".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKUseLastCrop.h"

class TKUseLastCropLoader : public TKLayoutNodeLoader<TKUseLastCropLoader, TKUseLastCrop> {};
