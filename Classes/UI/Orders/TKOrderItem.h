// TKOrderItem: one order card of the truck orders popup. Here so far: the node the layout reader
// makes (create and init); not built yet: its layout document, members and behaviour.
#pragma once

#include "platform/engine/Node.h"

class TKOrderItem : public engine::Node {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKOrderItem* create();
  bool init() override;
};
