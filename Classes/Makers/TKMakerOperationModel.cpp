// TKMakerOperationModel: the record's read.
#include "TKMakerOperationModel.h"

#include "KWMap.h"

bool TKMakerOperationModel::populate(KWMap* map) {
  if (!map) return false;
  m_clientId = map->getStringValueForKey("cid", "");
  m_makerId = map->getStringValueForKey("maker_id", "");
  m_metaId = map->getStringValueForKey("meta_id", "");
  m_orderId = map->getIntValueForKey("order_id", 0);
  return true;
}
