// TKRoadSideShopLayerLoader: lets the layout reader build a TKRoadSideShopLayer where a document
// names the class "TKRoadSideShopLayer".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKRoadSideShopLayerLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKRoadSideShopLayerLoader* loader();
  // A new TKRoadSideShopLayer from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
