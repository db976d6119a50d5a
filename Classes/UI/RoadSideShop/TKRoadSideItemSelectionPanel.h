// TKRoadSideItemSelectionPanel: the roadside item picker. Here so far: the node the layout reader
// makes (create and init); not built yet: its layout document, members and behaviour.
#pragma once

#include "platform/engine/Layer.h"

class TKRoadSideItemSelectionPanel : public engine::Layer {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKRoadSideItemSelectionPanel* create();
  bool init() override;
};
