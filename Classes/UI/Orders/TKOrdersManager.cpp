// TKOrdersManager: what it takes from the server.
#include "TKOrdersManager.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWClassId.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"

bool TKOrdersManager::loadArrayFromServer(KWArray* orders, bool fillFree) {
  (void)fillFree;
  if (!orders) return false;
  for (int i = 0; i < orders->count(); ++i) {
    KWObject* order = orders->getValueAtIndex(i);
    if (!order || order->getCID() != kKWClassIdMap) {
      KWLog::log("\n LOG: TKOrdersManager:: order %d cannot be read", i);
      return false;
    }
  }
  m_orders = KWRef<KWArray>::retain(orders);
  return true;
}

bool TKOrdersManager::populateTruckOrder(KWMap* truck) {
  KWLog::log("\n LOG: TKOrderTruck TKOrdersManager::populateTruckOrder()");
  if (!truck) return false;
  m_truck = KWRef<KWMap>::retain(truck);
  return true;
}
