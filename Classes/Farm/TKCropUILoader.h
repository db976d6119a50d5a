// TKCropUILoader: lets the layout reader build a TKCropUI where a document names the class
// "TKCropUI".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKCropUI.h"

class TKCropUILoader : public TKLayoutNodeLoader<TKCropUILoader, TKCropUI> {};
