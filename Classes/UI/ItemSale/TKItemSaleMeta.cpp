// TKItemSaleMeta: the campaign map.
#include "TKItemSaleMeta.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"

// Fills the campaign from the server's map, taking zero or an empty text for a missing key. A null
// map leaves the defaults, whose type 0 makes the manager choose no sale.
TKItemSaleMeta::TKItemSaleMeta(KWMap* map) {
  if (!map) return;
  m_minLevel = map->getIntValueForKey("min_level", 0);
  m_offerDuration = map->getIntValueForKey("offer_duration", 0);
  m_discount = map->getIntValueForKey("discount", 0);
  m_itemId = map->getStringValueForKey("meta_id", "");
  m_count = map->getIntValueForKey("count", 0);
  m_endTime = map->getLongValueForKey("end_time", 0);
  m_startTime = map->getLongValueForKey("start_time", 0);
  m_type = map->getLongValueForKey("type", 0);
}
