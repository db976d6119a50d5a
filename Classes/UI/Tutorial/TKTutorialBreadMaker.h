// TKTutorialBreadMaker: the tutorial card of the bread maker. Here so far: the node the layout
// reader makes (create and init); not built yet: its layout document, members and behaviour.
#pragma once

#include "platform/engine/Layer.h"

class TKTutorialBreadMaker : public engine::Layer {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKTutorialBreadMaker* create();
  bool init() override;
};
