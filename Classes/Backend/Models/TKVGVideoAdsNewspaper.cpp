// Columns of a newspaper video offer.
#include "TKVGVideoAdsNewspaper.h"

#include "Classes/Catalogue/FarmObjects/TKVGRowUtil.h"
#include "Classes/Common/TKItemKeys.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"

namespace {

// Used when a column is NULL.
constexpr int32_t kDefaultProbability = 50;
constexpr int32_t kDefaultSpawnTime = 100;

}  // namespace

void TKVGVideoAdsNewspaper::readColumns(sqlite3_stmt* statement, int column) {
  // The columns are read in the order in which getQueryCols lists them.
  m_metaId = getStringVal(statement, column++, TKItemKey::kNewspaperAdvert);
  // A NULL weight becomes 50 here and a NULL wait 100 below, while the quantity has no such named
  // default.
  m_probability = TKVGRowUtil::intOr(statement, column++, kDefaultProbability);
  m_spawnTime = TKVGRowUtil::intOr(statement, column++, kDefaultSpawnTime);
  m_quantity = getIntVal(statement, column++, 0);
}

int32_t TKVGVideoAdsNewspaper::getSpawnTime() const {
  // Each call writes a log line, so a caller that needs the value repeatedly should keep it.
  KWLog::log("Event Fired getSpawnTime Time %d", m_spawnTime);
  return m_spawnTime;
}
