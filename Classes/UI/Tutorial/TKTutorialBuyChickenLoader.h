// TKTutorialBuyChickenLoader: lets the layout reader build a TKTutorialBuyChicken where a document
// names the class "TKTutorialBuyChicken".
#pragma once

#include "platform/engine/LayerLoader.h"

class TKTutorialBuyChickenLoader : public engine::LayerLoader {
 public:
  // A new loader, autoreleased.
  static TKTutorialBuyChickenLoader* loader();
  // A new TKTutorialBuyChicken from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
