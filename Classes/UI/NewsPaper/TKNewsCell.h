// TKNewsCell: one advert row of the newspaper. Here so far: the node the layout reader makes
// (create and init); not built yet: its layout document, members and behaviour.
#pragma once

#include "platform/engine/TableViewCell.h"

class TKNewsCell : public engine::TableViewCell {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKNewsCell* create();
  bool init() override;
};
