// TKFarmStatsModel: reading the records by their keys.
#include "TKFarmStatsModel.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"

namespace {

// Reads the statistics through a table that pairs a reply key with the member it fills, so a
// further record needs a member and a row in kFields.
struct StatsField {
  const char* key;
  int32_t TKFarmStatsModel::*field;
};

constexpr int32_t kMissing = -1;

}  // namespace

bool TKFarmStatsModel::populate(KWMap* stats) {
  static const StatsField kFields[] = {
      {"most_truck_deliveries", &TKFarmStatsModel::m_mostTruckDeliveries},
      {"most_player_visits", &TKFarmStatsModel::m_mostPlayerVisits},
      {"max_shop_revenue", &TKFarmStatsModel::m_maxShopRevenue},
      {"follow_count", &TKFarmStatsModel::m_followCount},
      {"likes_count", &TKFarmStatsModel::m_likesCount},
  };
  for (const StatsField& row : kFields) {
    // A null map gives kMissing for each row, so populate(nullptr) resets the five records to 0
    // instead of keeping their old values.
    const int32_t value = stats ? stats->getIntValueForKey(row.key, kMissing) : kMissing;
    this->*row.field = value == kMissing ? 0 : value;
  }
  return true;
}
