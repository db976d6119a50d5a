// TKInAppCell: one pack cell of the coins and gems shop. Here so far: the node the layout reader
// makes (create and init); not built yet: its layout document, members and behaviour.
#pragma once

#include "engine/TableViewCell.h"

class TKInAppCell : public engine::TableViewCell {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKInAppCell* create();
  bool init() override;
};
