// TKCannedSocialMessageCellLoader: lets the layout reader build a TKCannedSocialMessageCell where a
// document names the class "TKCannedSocialMessageCell".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKCannedSocialMessageCell.h"

class TKCannedSocialMessageCellLoader : public TKLayoutNodeLoader<TKCannedSocialMessageCellLoader, TKCannedSocialMessageCell> {};
