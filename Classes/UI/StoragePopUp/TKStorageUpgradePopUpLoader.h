// TKStorageUpgradePopUpLoader: lets the layout reader build a TKStorageUpgradePopUp where a
// document names the class "TKStorageUpgradePopUp".
#pragma once

#include "platform/engine/LayerLoader.h"

class TKStorageUpgradePopUpLoader : public engine::LayerLoader {
 public:
  // A new loader, autoreleased.
  static TKStorageUpgradePopUpLoader* loader();
  // A new TKStorageUpgradePopUp from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
