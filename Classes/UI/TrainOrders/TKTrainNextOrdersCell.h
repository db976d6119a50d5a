// TKTrainNextOrdersCell: one row of the next train orders. Here so far: the node the layout reader
// makes (create and init); not built yet: its layout document, members and behaviour.
#pragma once

#include "platform/engine/TableViewCell.h"

class TKTrainNextOrdersCell : public engine::TableViewCell {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKTrainNextOrdersCell* create();
  bool init() override;
};
