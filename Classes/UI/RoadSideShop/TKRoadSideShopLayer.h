// TKRoadSideShopLayer: the roadside shop popup. Here so far: the node the layout reader makes
// (create and init); not built yet: its layout document, members and behaviour, and what it undoes
// when removed.
#pragma once

#include "Classes/UI/PopUpFramework/TKBasePopUp.h"

class KWArray;

class TKRoadSideShopLayer : public TKBasePopUp {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKRoadSideShopLayer* create();
  bool init() override;
  // Takes the popup off its parent.
  void removePopUp() override;
  // The server's sold slots; the popup's slots are not built yet, so the news is only counted.
  void itemsSold(KWArray* soldItems);
  int getSoldNotificationCount() const { return m_soldNotifications; }

 private:
  int m_soldNotifications = 0;
};
