// TKNpcVisitorModel: the server form of a visitor.
#include "TKNpcVisitorModel.h"

#include "Classes/Backend/Models/TKModelMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

// Adds a visitor's offer, arrival second and order status to the base model's read and change map.
// The result of the base read is not used, so a record without a position still gets its offer
// fields, and a null map leaves them as they were.
bool TKNpcVisitorModel::populate(KWMap* map) {
  TKObject::populate(map);
  if (!map) return true;
  m_itemId = map->getStringValueForKey("item_meta_id", "");
  m_coins = map->getIntValueForKey("coins", -1);
  m_quantity = map->getIntValueForKey("quantity", -1);
  m_arrivalTime = static_cast<int32_t>(map->getLongLongValueForKey("arrival_time", -1));
  // Just 1 and 2 are taken over. Other values, such as -1 or 3, become none, and getMapR then
  // writes them back as 0.
  const int status = map->getIntValueForKey("status", -1);
  m_orderType = (status == kNPCVisitorsOrderSuccess || status == kNPCVisitorsOrderFailed)
                    ? static_cast<tk_kNPCVisitorsOrderType>(status)
                    : kNPCVisitorsOrderNone;
  return true;
}

KWMap* TKNpcVisitorModel::getMapR() {
  return TKModelMap(TKObject::getMapR())
      .text("item_meta_id", m_itemId)
      .integer("coins", m_coins)
      .longInteger("arrival_time", m_arrivalTime)
      .integer("quantity", m_quantity)
      .integer("status", static_cast<int32_t>(m_orderType))
      .release();
}
