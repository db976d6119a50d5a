// TKNewsPaperLayer: creation.
#include "TKNewsPaperLayer.h"

TKNewsPaperLayer* TKNewsPaperLayer::create() { return engine::createAutoreleased<TKNewsPaperLayer>(); }

bool TKNewsPaperLayer::init() { return TKBasePopUp::init(); }

void TKNewsPaperLayer::removePopUp() { removeFromParentAndCleanup(true); }
