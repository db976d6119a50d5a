// TKSocialItemCellLoader: lets the layout reader build a TKSocialItemCell where a document names
// the class "TKSocialItemCell".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKSocialItemCellLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKSocialItemCellLoader* loader();
  // A new TKSocialItemCell from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
