// TKTutorialBuyChicken: the tutorial card of buying a chicken. Here so far: the node the layout
// reader makes (create and init); not built yet: its layout document, members and behaviour.
#pragma once

#include "platform/engine/Layer.h"

class TKTutorialBuyChicken : public engine::Layer {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKTutorialBuyChicken* create();
  bool init() override;
};
