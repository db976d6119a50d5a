// TKLeaderBoardPopUp: creation.
#include "TKLeaderBoardPopUp.h"

TKLeaderBoardPopUp* TKLeaderBoardPopUp::create() { return engine::createAutoreleased<TKLeaderBoardPopUp>(); }

bool TKLeaderBoardPopUp::init() { return TKBasePopUp::init(); }

void TKLeaderBoardPopUp::removePopUp() { removeFromParentAndCleanup(true); }
