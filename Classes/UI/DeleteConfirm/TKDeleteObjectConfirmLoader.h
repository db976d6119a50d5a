// TKDeleteObjectConfirmLoader: lets the layout reader build a TKDeleteObjectConfirm where a
// document names the class "TKDeleteObjectConfirm".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKDeleteObjectConfirm.h"

class TKDeleteObjectConfirmLoader : public TKLayoutNodeLoader<TKDeleteObjectConfirmLoader, TKDeleteObjectConfirm> {};
