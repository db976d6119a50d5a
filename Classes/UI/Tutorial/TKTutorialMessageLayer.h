// TKTutorialMessageLayer: the tutorial's message box. Here so far: the node the layout reader makes
// (create and init); not built yet: its layout document, members and behaviour.
#pragma once

#include "platform/engine/Layer.h"

class TKTutorialMessageLayer : public engine::Layer {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKTutorialMessageLayer* create();
  bool init() override;
};
