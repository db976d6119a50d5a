// TKRoadSideItemSelectionPanelLoader: lets the layout reader build a TKRoadSideItemSelectionPanel
// where a document names the class "TKRoadSideItemSelectionPanel".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutNodeLoader.h"
#include "TKRoadSideItemSelectionPanel.h"

class TKRoadSideItemSelectionPanelLoader : public TKLayoutNodeLoader<TKRoadSideItemSelectionPanelLoader, TKRoadSideItemSelectionPanel> {};
