// TKEnvironmentNode: the farm's surrounding scenery. Here so far: the node the layout reader makes
// (create and init); not built yet: its layout document, members and behaviour.
#pragma once

#include "engine/Node.h"

class TKEnvironmentNode : public engine::Node {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKEnvironmentNode* create();
  bool init() override;
};
