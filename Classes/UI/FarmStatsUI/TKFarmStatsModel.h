// TKFarmStatsModel: the five records the game server keeps of a farm (deliveries, visits, stall
// revenue, follows, likes), read from a statistics reply's "farm_stats".
#pragma once

#include <cstdint>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class KWMap;

class TKFarmStatsModel : public KWObject {
 public:
  TKFarmStatsModel() = default;
  ~TKFarmStatsModel() override = default;

  // Reads each record; a missing one, -1 or a value that is no number reads 0. Always true.
  bool populate(KWMap* stats);

  int32_t getMostTruckDeliveries() const { return m_mostTruckDeliveries; }
  int32_t getMostPlayerVisits() const { return m_mostPlayerVisits; }
  int32_t getMaxShopRevenue() const { return m_maxShopRevenue; }
  int32_t getFollowCount() const { return m_followCount; }
  int32_t getLikesCount() const { return m_likesCount; }

 private:
  int32_t m_mostTruckDeliveries = 0;
  int32_t m_mostPlayerVisits = 0;
  int32_t m_maxShopRevenue = 0;
  int32_t m_followCount = 0;
  int32_t m_likesCount = 0;
};
