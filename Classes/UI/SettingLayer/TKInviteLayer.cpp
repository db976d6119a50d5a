// TKInviteLayer: creation.
#include "TKInviteLayer.h"

TKInviteLayer* TKInviteLayer::create() { return engine::createAutoreleased<TKInviteLayer>(); }

bool TKInviteLayer::init() { return TKBasePopUp::init(); }

void TKInviteLayer::removePopUp() { removeFromParentAndCleanup(true); }
