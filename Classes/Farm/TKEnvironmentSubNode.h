// TKEnvironmentSubNode: one piece of the farm's scenery. Here so far: the node the layout reader
// makes (create and init); not built yet: its layout document, members and behaviour.
#pragma once

#include "engine/Node.h"

class TKEnvironmentSubNode : public engine::Node {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKEnvironmentSubNode* create();
  bool init() override;
};
