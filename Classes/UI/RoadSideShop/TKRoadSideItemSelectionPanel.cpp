// TKRoadSideItemSelectionPanel: creation.
#include "TKRoadSideItemSelectionPanel.h"

TKRoadSideItemSelectionPanel* TKRoadSideItemSelectionPanel::create() { return engine::createAutoreleased<TKRoadSideItemSelectionPanel>(); }

bool TKRoadSideItemSelectionPanel::init() { return engine::Layer::init(); }
