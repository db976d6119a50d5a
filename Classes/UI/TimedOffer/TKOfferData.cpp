// TKOfferData: a spending group's entry.
#include "TKOfferData.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"

// Reads one spending group's pack and discount from its map; without a map the header's defaults
// stay.
TKOfferData::TKOfferData(KWMap* map) {
  if (!map) return;
  m_bundleId = map->getStringValueForKey("bundle_id", "");
  m_discountRate = map->getIntValueForKey("discount", 0);
}
