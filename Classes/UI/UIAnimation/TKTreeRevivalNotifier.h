// TKTreeRevivalNotifier: the tree-revival bubble with the helping friend. Here so far: the node the
// layout reader makes (create and init); not built yet: its layout document, members and behaviour.
#pragma once

#include "engine/Node.h"

class TKTreeRevivalNotifier : public engine::Node {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKTreeRevivalNotifier* create();
  bool init() override;
};
