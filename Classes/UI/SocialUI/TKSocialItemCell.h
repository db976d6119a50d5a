// TKSocialItemCell: one player row of the social panel. Here so far: the node the layout reader
// makes (create and init); not built yet: its layout document, members and behaviour.
#pragma once

#include "platform/engine/TableViewCell.h"

class TKSocialItemCell : public engine::TableViewCell {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKSocialItemCell* create();
  bool init() override;
};
