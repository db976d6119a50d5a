// TKAwardItemModel: the server form of an award item.
#include "TKAwardItemModel.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"

bool TKAwardItemModel::populate(KWMap* map) {
  if (!map) return true;
  m_awardType = map->getIntValueForKey("award_type", -1);
  m_amount = map->getIntValueForKey("amount", -1);
  m_metaId = map->getStringValueForKey("meta_id", "");
  return true;
}
