// TKLeaderBoardCell: one row of a leaderboard. Here so far: the node the layout reader makes
// (create and init); not built yet: its layout document, members and behaviour.
#pragma once

#include "platform/engine/TableViewCell.h"

class TKLeaderBoardCell : public engine::TableViewCell {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKLeaderBoardCell* create();
  bool init() override;
};
