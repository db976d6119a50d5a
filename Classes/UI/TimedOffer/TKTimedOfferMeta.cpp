// TKSpecialOfferMeta: the campaign map.
#include "TKTimedOfferMeta.h"

#include "TKOfferData.h"

// Turns the campaign map into typed fields, then answers which user groups take part and what a
// spending group is offered. The group list and spending map are retained, so they outlive the map
// they came from.
TKSpecialOfferMeta::TKSpecialOfferMeta(KWMap* map) {
  if (map) loadMetaFromMap(map);
}

void TKSpecialOfferMeta::loadMetaFromMap(KWMap* map) {
  if (!map) return;
  // An integer or a boolean switch.
  m_masterFlag = map->getIntValueForKey("master_flag", 0) != 0 || map->getBoolValueForKey("master_flag", false);
  m_minLevel = map->getIntValueForKey("min_level", 0);
  m_offerDuration = map->getIntValueForKey("offer_duration", 0);
  // Without the window both times are 0, and the manager then finds any present time past the end.
  KWMap* window = asKWMap(map->getValueForKey("master_duration"));
  m_endTime = window ? window->getLongValueForKey("end_time", 0) : 0;
  m_startTime = window ? window->getLongValueForKey("start_time", 0) : 0;
  m_groups = KWRef<KWArray>::retain(asKWArray(map->getValueForKey("offer_group")));
  m_spending = KWRef<KWMap>::retain(asKWMap(map->getValueForKey("spending_behaviour")));
}

bool TKSpecialOfferMeta::isOfferAvailableForGroup(int32_t group) const {
  for (int i = 0; m_groups && i < m_groups->count(); ++i)
    if (m_groups->getIntValueAtIndex(i, -1) == group) return true;
  return false;
}

TKOfferData* TKSpecialOfferMeta::getOfferDataR(const std::string& spendingGroup) const {
  // A group without an entry still gives an object, so the caller needs no null test.
  return new TKOfferData(m_spending ? asKWMap(m_spending->getValueForKey(spendingGroup)) : nullptr);
}
