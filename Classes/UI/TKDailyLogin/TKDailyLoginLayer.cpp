// TKDailyLoginLayer: creation.
#include "TKDailyLoginLayer.h"

TKDailyLoginLayer* TKDailyLoginLayer::create() { return engine::createAutoreleased<TKDailyLoginLayer>(); }

bool TKDailyLoginLayer::init() { return TKBasePopUp::init(); }

void TKDailyLoginLayer::removePopUp() { removeFromParentAndCleanup(true); }
