// TKAttributeWindow: the window over the selected farm object. Here so far: the node the layout
// reader makes (create and init); not built yet: its layout document, members and behaviour.
#pragma once

#include "engine/Layer.h"

class TKAttributeWindow : public engine::Layer {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKAttributeWindow* create();
  bool init() override;
};
