// TKNpcVisitorModel: the server form of a visitor.
#include "TKNpcVisitorModel.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLong.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"

bool TKNpcVisitorModel::populate(KWMap* map) {
  TKObject::populate(map);
  if (!map) return true;
  m_itemId = map->getStringValueForKey("item_meta_id", "");
  m_coins = map->getIntValueForKey("coins", -1);
  m_quantity = map->getIntValueForKey("quantity", -1);
  m_arrivalTime = static_cast<int32_t>(map->getLongLongValueForKey("arrival_time", -1));
  const int status = map->getIntValueForKey("status", -1);
  m_orderType = (status == kNPCVisitorsOrderSuccess || status == kNPCVisitorsOrderFailed)
                    ? static_cast<tk_kNPCVisitorsOrderType>(status)
                    : kNPCVisitorsOrderNone;
  return true;
}

KWMap* TKNpcVisitorModel::getMapR() {
  KWMap* map = TKObject::getMapR();
  map->setKeyValue("item_meta_id", KWMakeRef<KWString>(m_itemId).get());
  map->setKeyValue("coins", KWMakeRef<KWInt>(m_coins).get());
  map->setKeyValue("arrival_time", KWMakeRef<KWLong>(m_arrivalTime).get());
  map->setKeyValue("quantity", KWMakeRef<KWInt>(m_quantity).get());
  map->setKeyValue("status", KWMakeRef<KWInt>(static_cast<int32_t>(m_orderType)).get());
  return map;
}
