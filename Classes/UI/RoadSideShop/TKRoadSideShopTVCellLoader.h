// TKRoadSideShopTVCellLoader: lets the layout reader build a TKRoadSideShopTVCell where a document
// names the class "TKRoadSideShopTVCell".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKRoadSideShopTVCellLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKRoadSideShopTVCellLoader* loader();
  // A new TKRoadSideShopTVCell from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
