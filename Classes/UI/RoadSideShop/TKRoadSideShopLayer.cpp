// TKRoadSideShopLayer: creation.
#include "TKRoadSideShopLayer.h"

#include "TKUIRoadsideShop.h"

TKRoadSideShopLayer* TKRoadSideShopLayer::create() { return engine::createAutoreleased<TKRoadSideShopLayer>(); }

TKRoadSideShopLayer* TKRoadSideShopLayer::getInstance(TKUIRoadsideShop* stall, int index) {
  TKRoadSideShopLayer* popUp = create();
  if (!popUp) return nullptr;
  popUp->m_stall = engine::WeakPtr<TKUIRoadsideShop>(stall);
  popUp->m_index = index;
  return popUp;
}

bool TKRoadSideShopLayer::init() { return TKBasePopUp::init(); }

void TKRoadSideShopLayer::removePopUp() { removeFromParentAndCleanup(true); }

void TKRoadSideShopLayer::itemsSold(KWArray*) { ++m_soldNotifications; }
