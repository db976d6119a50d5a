// TKRoadSideItemSelectionPanelLoader: lets the layout reader build a TKRoadSideItemSelectionPanel
// where a document names the class "TKRoadSideItemSelectionPanel".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKRoadSideItemSelectionPanelLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKRoadSideItemSelectionPanelLoader* loader();
  // A new TKRoadSideItemSelectionPanel from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
