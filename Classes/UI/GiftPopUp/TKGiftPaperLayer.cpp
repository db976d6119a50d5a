// TKGiftPaperLayer: creation.
#include "TKGiftPaperLayer.h"

TKGiftPaperLayer* TKGiftPaperLayer::create() { return engine::createAutoreleased<TKGiftPaperLayer>(); }

bool TKGiftPaperLayer::init() { return TKBasePopUp::init(); }

void TKGiftPaperLayer::removePopUp() { removeFromParentAndCleanup(true); }
