// TKLevelUpCell: one unlocked item's cell of the level-up popup. Here so far: the node the layout
// reader makes (create and init); not built yet: its layout document, members and behaviour.
#pragma once

#include "platform/engine/TableViewCell.h"

class TKLevelUpCell : public engine::TableViewCell {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKLevelUpCell* create();
  bool init() override;
};
