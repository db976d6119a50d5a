// TKUpgradeStorageConfirmLoader: lets the layout reader build a TKUpgradeStorageConfirm where a
// document names the class "TKUpgradeStorageConfirm".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKUpgradeStorageConfirmLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKUpgradeStorageConfirmLoader* loader();
  // A new TKUpgradeStorageConfirm from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
