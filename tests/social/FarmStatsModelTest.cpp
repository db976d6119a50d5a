// The farm statistics record read from a "farm_stats" map, and the one-segment form that user
// ids take in the visit and statistics paths.
#include <gtest/gtest.h>

#include <string>

#include "Classes/Common/TKUtil.h"
#include "Classes/UI/FarmStatsUI/TKFarmStatsModel.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"

namespace {

// populate() returns true in every case, even for an empty map, so its result does not tell
// whether a field was there. A missing key, a -1, a string, a null and an array all read 0, and a
// bad field does not spoil its neighbours: with deliveries at -1, likes still read 3.
TEST(FarmStatsModelTest, MissingMinusOneAndNonNumbersReadZero) {
  struct Case {
    const char* json;
    int deliveries, visits, revenue, follows, likes;
  };
  const Case cases[] = {
      {R"({"most_truck_deliveries": 4, "most_player_visits": 7, "max_shop_revenue": 120, "follow_count": 2,
           "likes_count": 9})", 4, 7, 120, 2, 9},
      {R"({"most_truck_deliveries": -1, "likes_count": 3})", 0, 0, 0, 0, 3},
      {R"({"most_player_visits": "many", "likes_count": null, "max_shop_revenue": [1]})", 0, 0, 0, 0, 0},
      {"{}", 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // The created map belongs to the caller, so the reference adopts it and releases it at the end
    // of the pass.
    KWRef<KWMap> map = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(c.json));
    ASSERT_TRUE(map);
    KWRef<TKFarmStatsModel> made = KWMakeRef<TKFarmStatsModel>();
    TKFarmStatsModel& record = *made;
    EXPECT_TRUE(record.populate(map.get()));
    EXPECT_EQ(record.getMostTruckDeliveries(), c.deliveries);
    EXPECT_EQ(record.getMostPlayerVisits(), c.visits);
    EXPECT_EQ(record.getMaxShopRevenue(), c.revenue);
    EXPECT_EQ(record.getFollowCount(), c.follows);
    EXPECT_EQ(record.getLikesCount(), c.likes);
  }
}

}  // namespace
