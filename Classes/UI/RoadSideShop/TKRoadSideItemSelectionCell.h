// TKRoadSideItemSelectionCell: one good of the roadside item picker. Here so far: the node the
// layout reader makes (create and init); not built yet: its layout document, members and behaviour.
#pragma once

#include "platform/engine/TableViewCell.h"

class TKRoadSideItemSelectionCell : public engine::TableViewCell {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKRoadSideItemSelectionCell* create();
  bool init() override;
};
