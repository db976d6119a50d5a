// TKMysteryOfferMeta: the event map.
#include "TKMysteryOfferMeta.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"

// Fills the event's fields from the configuration map; without a map the member defaults stay, and
// the fallback passed for each key is 0 or false.
TKMysteryOfferMeta::TKMysteryOfferMeta(KWMap* map) {
  if (map) loadMetaFromMap(map);
}

void TKMysteryOfferMeta::loadMetaFromMap(KWMap* map) {
  if (!map) return;
  m_masterFlag = map->getBoolValueForKey("master_flag", false);
  m_minLevel = map->getIntValueForKey("min_level", 0);
  m_offerDuration = map->getIntValueForKey("duration", 0);
  m_endTime = map->getLongValueForKey("end_time", 0);
  m_startTime = map->getLongValueForKey("start_time", 0);
  m_discount = map->getIntValueForKey("discount_percent", 0);
}
