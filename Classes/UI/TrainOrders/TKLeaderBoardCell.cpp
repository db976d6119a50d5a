// TKLeaderBoardCell: creation.
#include "TKLeaderBoardCell.h"

TKLeaderBoardCell* TKLeaderBoardCell::create() { return engine::createAutoreleased<TKLeaderBoardCell>(); }

bool TKLeaderBoardCell::init() { return engine::TableViewCell::init(); }
