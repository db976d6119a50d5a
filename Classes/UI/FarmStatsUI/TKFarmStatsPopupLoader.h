// TKFarmStatsPopupLoader: lets the layout reader build a TKFarmStatsPopup where a document names
// the class "TKFarmStatsPopup".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKFarmStatsPopupLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKFarmStatsPopupLoader* loader();
  // A new TKFarmStatsPopup from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
