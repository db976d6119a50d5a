// TKAttributeWindowLoader: lets the layout reader build a TKAttributeWindow where a document names
// the class "TKAttributeWindow".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKAttributeWindow.h"

class TKAttributeWindowLoader : public TKLayoutNodeLoader<TKAttributeWindowLoader, TKAttributeWindow> {};
