// TKRoadSideItemSelectionPanel: creation, and the shop popup's return when it closes.
#include "TKRoadSideItemSelectionPanel.h"

#include "TKRoadSideShopLayer.h"
#include "TKUIRoadsideShop.h"

TKRoadSideItemSelectionPanel* TKRoadSideItemSelectionPanel::create() {
  return engine::createAutoreleased<TKRoadSideItemSelectionPanel>();
}

TKRoadSideItemSelectionPanel* TKRoadSideItemSelectionPanel::getInstance(TKRoadSideShopLayer* shop, int index,
                                                                        TKUIRoadsideShop* stall) {
  TKRoadSideItemSelectionPanel* panel = create();
  if (!panel) return nullptr;
  panel->m_shop = engine::WeakPtr<TKRoadSideShopLayer>(shop);
  panel->m_stall = engine::WeakPtr<TKUIRoadsideShop>(stall);
  panel->m_index = index;
  return panel;
}

bool TKRoadSideItemSelectionPanel::init() { return TKBasePopUp::init(); }

void TKRoadSideItemSelectionPanel::removePopUp() {
  engine::RefPtr<TKRoadSideItemSelectionPanel> self = engine::RefPtr<TKRoadSideItemSelectionPanel>::retain(this);
  removeFromParentAndCleanup(true);
  if (TKRoadSideShopLayer* shop = m_shop.get()) {
    shop->isShopViewActive = true;
    shop->reloadTableView(m_index);
  }
}
