// TKLearnMoreLayer: creation.
#include "TKLearnMoreLayer.h"

TKLearnMoreLayer* TKLearnMoreLayer::create() { return engine::createAutoreleased<TKLearnMoreLayer>(); }

bool TKLearnMoreLayer::init() { return TKBasePopUp::init(); }

void TKLearnMoreLayer::removePopUp() { removeFromParentAndCleanup(true); }
