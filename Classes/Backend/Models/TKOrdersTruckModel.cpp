// TKOrdersTruckModel: the truck reward's read and change map.
#include "TKOrdersTruckModel.h"

#include "Classes/Backend/Models/TKModelMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

bool TKOrdersTruckModel::populate(KWMap* map) {
  if (!map) return false;
  m_xps = map->getIntValueForKey("xp", -1);
  if (m_xps == -1) {
    KWLog::log("\n LOG: TKOrderTruck TKOrdersTruckModel::populate() XPS default val");
    m_xps = 0;
  }
  m_coins = map->getIntValueForKey("coins", -1);
  if (m_coins == -1) {
    KWLog::log("\n LOG: TKOrderTruck TKOrdersTruckModel::populate() COINS default val");
    m_coins = 0;
  }
  KWLog::log("\n LOG: TKOrderTruck TKOrdersTruckModel::populate() : coins: %d :: xps: %d", m_coins, m_xps);
  // The rewards are read first so that a record without its id still keeps what waits.
  m_clientId = map->getStringValueForKey("cid", "");
  return !m_clientId.empty();
}

KWMap* TKOrdersTruckModel::getMapR() const {
  KWLog::log("\n LOG: TKOrderTruck TKOrdersTruckModel::getMapR() coins : %d :: xps: %d", m_coins, m_xps);
  return TKModelMap().integer("xp", m_xps).integer("coins", m_coins).text("cid", m_clientId).release();
}
