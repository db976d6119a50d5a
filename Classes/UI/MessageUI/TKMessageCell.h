// TKMessageCell: one row of the player message list. Here so far: the node the layout reader makes
// (create and init); not built yet: its layout document, members and behaviour.
#pragma once

#include "platform/engine/TableViewCell.h"

class TKMessageCell : public engine::TableViewCell {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKMessageCell* create();
  bool init() override;
};
