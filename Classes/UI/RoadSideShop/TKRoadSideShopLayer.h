// TKRoadSideShopLayer: the roadside shop popup. Here so far: the node the layout reader makes
// (create and init) and the stall it was opened for.
// Not built yet: its layout document, members and behaviour, and what it undoes when removed.
#pragma once

#include "Classes/UI/PopUpFramework/TKBasePopUp.h"

#include "platform/engine/Ref.h"

class KWArray;
class TKUIRoadsideShop;

class TKRoadSideShopLayer : public TKBasePopUp {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKRoadSideShopLayer* create();
  // A new popup (autoreleased) for the stall sprite, opened on the slot page of index.
  static TKRoadSideShopLayer* getInstance(TKUIRoadsideShop* stall, int index);
  bool init() override;
  // Takes the popup off its parent.
  void removePopUp() override;
  // The server's sold slots; the popup's slots are not built yet, so the news is only counted.
  void itemsSold(KWArray* soldItems);
  int getSoldNotificationCount() const { return m_soldNotifications; }
  TKUIRoadsideShop* getStall() const { return m_stall.get(); }
  int getOpenedIndex() const { return m_index; }

 private:
  int m_soldNotifications = 0;
  engine::WeakPtr<TKUIRoadsideShop> m_stall;
  int m_index = 0;
};
