// TKOrdersManager: the truck orders on the orders board and the truck's reward; one per game
// state. Not built yet: order and truck models (the sections are kept as read), the board's
// positions, new orders and the order logs.
#pragma once

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Ref.h"

class TKOrdersManager : public engine::Ref {
 public:
  TKOrdersManager() = default;

  // Takes the server's orders; false for a null array or at an order that is not a map.
  bool loadArrayFromServer(KWArray* orders, bool fillFree);
  // Takes the truck's reward record; false for a null map.
  bool populateTruckOrder(KWMap* truck);

  // What was last taken (lent), or null.
  KWArray* getServerOrders() const { return m_orders.get(); }
  KWMap* getServerTruck() const { return m_truck.get(); }

 private:
  KWRef<KWArray> m_orders;
  KWRef<KWMap> m_truck;
};
