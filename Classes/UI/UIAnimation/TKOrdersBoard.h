// TKOrdersBoard: the orders board on the farm. Here so far: the node the layout reader makes
// (create and init); not built yet: its layout document, members and behaviour.
#pragma once

#include "platform/engine/Node.h"

class TKOrdersBoard : public engine::Node {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKOrdersBoard* create();
  bool init() override;
};
