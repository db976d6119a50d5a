// TKSocialItemCellLoader: lets the layout reader build a TKSocialItemCell where a document names
// the class "TKSocialItemCell".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKSocialItemCell.h"

class TKSocialItemCellLoader : public TKLayoutNodeLoader<TKSocialItemCellLoader, TKSocialItemCell> {};
