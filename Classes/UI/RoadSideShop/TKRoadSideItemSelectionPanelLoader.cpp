// TKRoadSideItemSelectionPanelLoader: makes TKRoadSideItemSelectionPanel nodes for the layout reader.
#include "TKRoadSideItemSelectionPanelLoader.h"

#include "TKRoadSideItemSelectionPanel.h"

// Gives the layout reader an autoreleased loader, whose createNode() returns a new panel from
// TKRoadSideItemSelectionPanel::create() and uses neither the parent nor the reader passed in.
TKRoadSideItemSelectionPanelLoader* TKRoadSideItemSelectionPanelLoader::loader() {
  auto* made = new TKRoadSideItemSelectionPanelLoader();
  made->autorelease();
  return made;
}

engine::Node* TKRoadSideItemSelectionPanelLoader::createNode(engine::Node*, engine::LayoutReader*) { return TKRoadSideItemSelectionPanel::create(); }
