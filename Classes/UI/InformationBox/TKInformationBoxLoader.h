// TKInformationBoxLoader: lets the layout reader build a TKInformationBox where a document names
// the class "TKInformationBox".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKInformationBox.h"

class TKInformationBoxLoader : public TKLayoutNodeLoader<TKInformationBoxLoader, TKInformationBox> {};
