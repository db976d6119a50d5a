// TKOrderItemModel: the line's read, change map and analytics map.
#include "TKOrderItemModel.h"

#include <limits>

#include "Classes/Backend/Models/TKModelMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

bool TKOrderItemModel::populate(KWMap* map) {
  if (!map) return false;
  m_metaId = map->getStringValueForKey("meta_id", "");
  KWLog::log("\n LOG: orders items metaID : %s", m_metaId.c_str());
  if (m_metaId.empty()) return false;
  const int64_t count = map->getLongLongValueForKey("count", 1);
  KWLog::log("\n LOG: orders items count_ : %d", static_cast<int>(count));
  // A line of no goods, or more than the count holds, could never be filled or paid.
  if (count < 1 || count > std::numeric_limits<int16_t>::max()) {
    KWLog::log("\n LOG: TKOrderItemModel:: count %lld of %s refused", static_cast<long long>(count), m_metaId.c_str());
    return false;
  }
  m_count = static_cast<int16_t>(count);
  return true;
}

KWMap* TKOrderItemModel::getMapR() const {
  return TKModelMap()
      .text("meta_id", m_metaId)
      .integer("count", m_count)
      .release();
}

KWMap* TKOrderItemModel::getLogMapR() const {
  return TKModelMap()
      .text("product_id", m_metaId)
      .integer("product_num", m_count)
      .release();
}
