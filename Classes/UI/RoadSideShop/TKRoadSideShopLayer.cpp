// TKRoadSideShopLayer: creation.
#include "TKRoadSideShopLayer.h"

TKRoadSideShopLayer* TKRoadSideShopLayer::create() { return engine::createAutoreleased<TKRoadSideShopLayer>(); }

bool TKRoadSideShopLayer::init() { return TKBasePopUp::init(); }

void TKRoadSideShopLayer::removePopUp() { removeFromParentAndCleanup(true); }

void TKRoadSideShopLayer::itemsSold(KWArray*) { ++m_soldNotifications; }
