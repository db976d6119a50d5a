// TKRoadSideItemSelectionCellLoader: lets the layout reader build a TKRoadSideItemSelectionCell
// where a document names the class "TKRoadSideItemSelectionCell".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKRoadSideItemSelectionCellLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKRoadSideItemSelectionCellLoader* loader();
  // A new TKRoadSideItemSelectionCell from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
