// TKCannedSocialMessageCell: one ready-made message of the message composer. Here so far: the node
// the layout reader makes (create and init); not built yet: its layout document, members and
// behaviour.
#pragma once

#include "platform/engine/TableViewCell.h"

class TKCannedSocialMessageCell : public engine::TableViewCell {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKCannedSocialMessageCell* create();
  bool init() override;
};
