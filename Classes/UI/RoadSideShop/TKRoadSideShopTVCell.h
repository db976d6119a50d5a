// TKRoadSideShopTVCell: one sale slot of the roadside shop. Here so far: the node the layout reader
// makes (create and init); not built yet: its layout document, members and behaviour.
#pragma once

#include "platform/engine/TableViewCell.h"

class TKRoadSideShopTVCell : public engine::TableViewCell {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKRoadSideShopTVCell* create();
  bool init() override;
};
