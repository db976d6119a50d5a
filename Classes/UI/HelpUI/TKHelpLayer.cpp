// TKHelpLayer: creation.
#include "TKHelpLayer.h"

TKHelpLayer* TKHelpLayer::create() { return engine::createAutoreleased<TKHelpLayer>(); }

bool TKHelpLayer::init() { return TKBasePopUp::init(); }

void TKHelpLayer::removePopUp() { removeFromParentAndCleanup(true); }
