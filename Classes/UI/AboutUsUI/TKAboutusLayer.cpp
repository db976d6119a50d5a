// TKAboutusLayer: creation.
#include "TKAboutusLayer.h"

TKAboutusLayer* TKAboutusLayer::create() { return engine::createAutoreleased<TKAboutusLayer>(); }

bool TKAboutusLayer::init() { return TKBasePopUp::init(); }

void TKAboutusLayer::removePopUp() { removeFromParentAndCleanup(true); }
