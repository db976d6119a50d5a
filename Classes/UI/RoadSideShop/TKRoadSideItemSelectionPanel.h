// TKRoadSideItemSelectionPanel: the roadside item picker. Here so far: the node the layout reader
// makes, the popup the roadside shop opens on an empty slot, and its closing, which gives the shop
// back its touches and redraws the slot.
// Not built yet: its layout document, members and the picking of a good.
#pragma once

#include "Classes/UI/PopUpFramework/TKBasePopUp.h"
#include "platform/engine/Ref.h"

class TKRoadSideShopLayer;
class TKUIRoadsideShop;

class TKRoadSideItemSelectionPanel : public TKBasePopUp {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKRoadSideItemSelectionPanel* create();
  // A new panel (autoreleased) for the slot of index of the shop popup's stall.
  static TKRoadSideItemSelectionPanel* getInstance(TKRoadSideShopLayer* shop, int index, TKUIRoadsideShop* stall);
  bool init() override;
  // Off its parent; the shop popup, when still there, is active again and redraws the slot.
  void removePopUp() override;

  TKRoadSideShopLayer* getShop() const { return m_shop.get(); }
  int getSlotIndex() const { return m_index; }

 private:
  engine::WeakPtr<TKRoadSideShopLayer> m_shop;
  engine::WeakPtr<TKUIRoadsideShop> m_stall;
  int m_index = 0;
};
