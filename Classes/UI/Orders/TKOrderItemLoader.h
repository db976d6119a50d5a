// TKOrderItemLoader: lets the layout reader build a TKOrderItem where a document names the class
// "TKOrderItem".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKOrderItem.h"

class TKOrderItemLoader : public TKLayoutNodeLoader<TKOrderItemLoader, TKOrderItem> {};
