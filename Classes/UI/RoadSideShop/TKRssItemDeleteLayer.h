// TKRssItemDeleteLayer: the roadside slot editor. Here so far: the node the layout reader makes
// and the popup the roadside shop opens on a running sale, with that slot and the shop.
// Not built yet: its layout document, members and behaviour, and what it undoes when removed.
#pragma once

#include "Classes/Backend/Models/TKShopSlotModel.h"
#include "Classes/UI/PopUpFramework/TKBasePopUp.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Ref.h"

class TKRoadSideShopLayer;

class TKRssItemDeleteLayer : public TKBasePopUp {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKRssItemDeleteLayer* create();
  // A new editor (autoreleased), or none.
  static TKRssItemDeleteLayer* getInstance();
  bool init() override;
  // The slot to edit (retained) and the shop popup to tell of a change (watched).
  void setDelegateWithSlotModel(TKShopSlotModel* slot, TKRoadSideShopLayer* shop);
  // Takes the popup off its parent.
  void removePopUp() override;

  TKShopSlotModel* getSlot() const { return m_slot.get(); }
  TKRoadSideShopLayer* getShop() const { return m_shop.get(); }

 private:
  KWRef<TKShopSlotModel> m_slot;
  engine::WeakPtr<TKRoadSideShopLayer> m_shop;
};
