// TKVisitorLayer: a visitor's offer dialog. Here so far: the node the layout reader makes (create
// and init); not built yet: its layout document, members and behaviour.
#pragma once

#include "platform/engine/Layer.h"

class TKVisitorLayer : public engine::Layer {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKVisitorLayer* create();
  bool init() override;
};
