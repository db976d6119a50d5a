// TKQuestsCell: one achievement row of the achievements popup. Here so far: the node the layout
// reader makes (create and init); not built yet: its layout document, members and behaviour.
#pragma once

#include "platform/engine/TableViewCell.h"

class TKQuestsCell : public engine::TableViewCell {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKQuestsCell* create();
  bool init() override;
};
