// TKResourceNeededCell: one missing good of the missing-items popup. Here so far: the node the
// layout reader makes (create and init); not built yet: its layout document, members and behaviour.
#pragma once

#include "engine/TableViewCell.h"

class TKResourceNeededCell : public engine::TableViewCell {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKResourceNeededCell* create();
  bool init() override;
};
