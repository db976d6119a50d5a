// TKResourceNeedPopUpLayer: creation.
#include "TKResourceNeedPopUpLayer.h"

TKResourceNeedPopUpLayer* TKResourceNeedPopUpLayer::create() { return engine::createAutoreleased<TKResourceNeedPopUpLayer>(); }

bool TKResourceNeedPopUpLayer::init() { return TKBasePopUp::init(); }

void TKResourceNeedPopUpLayer::removePopUp() { removeFromParentAndCleanup(true); }
