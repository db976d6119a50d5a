// TKShopCell: one item cell of the build shop. Here so far: the node the layout reader makes
// (create and init); not built yet: its layout document, members and behaviour.
#pragma once

#include "engine/TableViewCell.h"

class TKShopCell : public engine::TableViewCell {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKShopCell* create();
  bool init() override;
};
