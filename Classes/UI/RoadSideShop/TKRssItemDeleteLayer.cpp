// TKRssItemDeleteLayer: creation and the slot it edits.
#include "TKRssItemDeleteLayer.h"

#include "TKRoadSideShopLayer.h"

TKRssItemDeleteLayer* TKRssItemDeleteLayer::create() { return engine::createAutoreleased<TKRssItemDeleteLayer>(); }

TKRssItemDeleteLayer* TKRssItemDeleteLayer::getInstance() { return create(); }

bool TKRssItemDeleteLayer::init() { return TKBasePopUp::init(); }

void TKRssItemDeleteLayer::setDelegateWithSlotModel(TKShopSlotModel* slot, TKRoadSideShopLayer* shop) {
  m_slot = KWRef<TKShopSlotModel>::retain(slot);
  m_shop = engine::WeakPtr<TKRoadSideShopLayer>(shop);
}

void TKRssItemDeleteLayer::removePopUp() { removeFromParentAndCleanup(true); }
