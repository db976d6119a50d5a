// TKUnfriendConfirm: creation.
#include "TKUnfriendConfirm.h"

TKUnfriendConfirm* TKUnfriendConfirm::create() { return engine::createAutoreleased<TKUnfriendConfirm>(); }

bool TKUnfriendConfirm::init() { return TKBasePopUp::init(); }

void TKUnfriendConfirm::removePopUp() { removeFromParentAndCleanup(true); }
