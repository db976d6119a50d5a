// TKCannedSocialMessageCellLoader: lets the layout reader build a TKCannedSocialMessageCell where a
// document names the class "TKCannedSocialMessageCell".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKCannedSocialMessageCellLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKCannedSocialMessageCellLoader* loader();
  // A new TKCannedSocialMessageCell from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
