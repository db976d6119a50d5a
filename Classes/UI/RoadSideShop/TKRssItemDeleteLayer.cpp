// TKRssItemDeleteLayer: creation.
#include "TKRssItemDeleteLayer.h"

TKRssItemDeleteLayer* TKRssItemDeleteLayer::create() { return engine::createAutoreleased<TKRssItemDeleteLayer>(); }

bool TKRssItemDeleteLayer::init() { return TKBasePopUp::init(); }

void TKRssItemDeleteLayer::removePopUp() { removeFromParentAndCleanup(true); }
