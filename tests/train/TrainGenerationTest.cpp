// A new train run on a fixed server clock and a seeded random source: the hourly product group,
// the goods that qualify, the size and rewards of each order, the cars, the arrival, what the
// change set records, and the coin table that sizes the orders.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Classes/Backend/Models/TKTrainModel.h"
#include "Classes/Backend/Models/TKTrainOrderModel.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/UI/TrainOrders/TKTrainOrderJsonManager.h"
#include "Classes/UI/TrainOrders/TKUITrain.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "TrainFixture.h"
#include "tests/support/ServerClock.h"
#include "virtual_goods/loader/VGGameLoader.h"

namespace traintest {
namespace {

// Arrival times are kept as int32_t; this value plus the longest wait used here, 14400 s, stays
// below 2147483647.
constexpr int64_t kNow = 1800000000;

// Null becomes "(none)", so a missing map shows up as a failed comparison and not as a crash. The
// expected strings elsewhere in these tests list the keys in alphabetical order, which is how the
// map is written out.
std::string text(KWMap* map) { return map ? KWJsonUtil::getStringFromMap(map) : "(none)"; }

class TrainGenerationTest : public TrainTest {
 protected:
  // The base set-up comes first because it makes the user that setLevel changes. Both random
  // sources are seeded, so each test draws the same counts, colours and goods on every run. Level
  // 2 is the unlock level that unlockInHour writes, so generation is allowed from the start.
  void SetUp() override {
    TrainTest::SetUp();
    testsupport::synchroniseServerClock(kNow);
    os::srand48(7);
    os::srand(7);
    setLevel(2);
  }
  // Trains from level 2; the rotation starts hours h before now, so the player u77 (phase 1)
  // draws from group ["C", "A", "B"][(1 + h) % 3]. Further constants as JSON members.
  void unlockInHour(int hour, const std::string& more = "") {
    // The extra 5 s put now just inside the hour and off its boundary: hour 1 starts the rotation
    // 3605 s ago, which is one whole hour passed. The further members go in before the closing
    // brace, so the text passed as more has to begin with a comma.
    useConstants(R"({"train_unlockLevel": 2, "train_order_start_time": )" + std::to_string(kNow - hour * 3600 - 5) +
                 more + "}");
  }
  // With the defaults the train arrives one full interval from now, so tests that look only at
  // orders and cars get a train that is still on its way.
  void generate(int32_t delay = 0, bool keepInterval = true, bool arriveNow = false) {
    manager()->generateNewTrainOrders(delay, keepInterval, arriveNow);
  }
  static TKTrainModel* train() { return manager()->getTrainObject(); }
  // The orders of the product (lent), or null.
  static KWArray* ordersOf(const std::string& key) { return asKWArray(manager()->getOrdersMap()->getValueForKey(key)); }
  // The index must be within the array. A value of another type gives null, which the callers do
  // not check for, so the list should come from ordersOf.
  static TKTrainOrderModel* orderAt(KWArray* orders, int i) {
    return dynamic_cast<TKTrainOrderModel*>(orders->getValueAtIndex(i));
  }
  static int32_t arrivesIn() { return train()->getTrainArrivedAt() - static_cast<int32_t>(kNow); }
  // Writes the pack file of the coin table.
  static void writeCoinTable(const std::string& json) {
    // The pack folder belongs to the coin table's row "2_4_7" of store 2. It is created before the
    // file is written, and the file name is appended without a separator. The file stays in place
    // for the rest of the test.
    const std::string folder = TKUtil::getResourceFolderPath("2_4_7", 2);
    KWFileUtil::createDirectoryStructure(folder);
    writeFile(folder + TKTrainOrderJsonManager::kFileName, json);
  }
};

TEST_F(TrainGenerationTest, GroupTurnsEveryHourAndByTheUserIdsPhase) {
  const struct {
    const char* userId;
    int hour;
    const char* group;
  } cases[] = {
      {"7", 1, "C"}, {"7", 0, "B"}, {"7", 2, "A"}, {"7", 4, "C"}, {"9", 0, "A"}, {"u77", 0, "A"}, {"5", 1, "A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.userId) + " hour " + std::to_string(c.hour));
    // Catalogue objects already read are dropped before the constants are written again, so that
    // the row works with its own start time.
    VGObject::freeAccessMap();
    unlockInHour(c.hour);
    KWRef<KWMap> user = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(
        std::string(R"({"cid": ")") + c.userId + R"(", "coins": 1, "bucks": 1, "xp": 1, "level": 2, "language": "en"})"));
    state()->getUser()->loadFromServerMap(user.get());
    EXPECT_EQ(manager()->getProductGroupForNow(), c.group);
  }
}

TEST_F(TrainGenerationTest, OrdersAreSizedByTheCoinRangeAndTheGoodsValue) {
  unlockInHour(0);  // group "A"
  // A count is the drawn coins divided by the good's worth, rounded down, and at least 1. For the
  // good worth 5, 7 to 9 coins give 1 and 10 to 12 give 2. For the good worth 20 the division
  // gives 0, raised to 1.
  useGoods({{1, "A", 4, 5, 2, 1}, {2, "A", 3, 20, 3, 1}});
  std::set<int32_t> smallCounts;
  // One run draws one count for the first order, so several runs are needed to meet both possible
  // sizes; the fixed seed keeps the outcome repeatable.
  for (int run = 0; run < 20; ++run) {
    generate();
    KWArray* cheap = ordersOf("3_3_1");
    KWArray* dear = ordersOf("3_3_2");
    ASSERT_NE(cheap, nullptr);
    ASSERT_NE(dear, nullptr);
    ASSERT_EQ(cheap->count(), 3);
    const int32_t count = orderAt(cheap, 0)->getItemCount();
    smallCounts.insert(count);
    EXPECT_EQ(orderAt(cheap, 0)->getRewardCoins(), count * 5);
    EXPECT_EQ(orderAt(cheap, 0)->getRewardXps(), count * 2);
    // 7 to 12 coins of a good worth 20: 0 before the floor.
    EXPECT_EQ(orderAt(dear, 0)->getItemCount(), 1);
    // The reward follows from the count and the good's worth, not from the coins drawn, so an
    // order raised to one unit pays 20 although the range ends at 12.
    EXPECT_EQ(orderAt(dear, 0)->getRewardCoins(), 20);
  }
  EXPECT_EQ(smallCounts, (std::set<int32_t>{1, 2})) << "7 to 12 coins of a good worth 5";
}

TEST_F(TrainGenerationTest, DefaultConstantsGiveOneTrainPointAnOrderAndNoTrainXp) {
  unlockInHour(0);
  // Three goods fill three cars of three orders each, which makes the nine orders counted below.
  useGoods({{1, "A", 4, 5, 2, 1}, {2, "A", 3, 6, 3, 1}, {3, "A", 1, 4, 1, 1}});
  generate();
  int orders = 0;
  for (const auto& product : *manager()->getOrdersMap()) {
    KWArray* list = asKWArray(product.second);
    for (int i = 0; i < list->count(); ++i, ++orders) {
      EXPECT_EQ(orderAt(list, i)->getRewardTrainPoints(), 1);
      EXPECT_EQ(orderAt(list, i)->getOrderState(), kTrainOrderStateOpen);
      EXPECT_EQ(orderAt(list, i)->getUserId(), "u77");
      EXPECT_EQ(orderAt(list, i)->getTrainSessionNum(), train()->getTrainSessionNum());
    }
  }
  EXPECT_EQ(orders, 9);
  EXPECT_EQ(train()->getTrainOrderRewardXps(), 0);
  // A new run starts without the arrival mark; in the cycle tests it is set once the train is seen
  // standing at the station.
  EXPECT_FALSE(train()->isTrainPointsSet());
  // The change set holds the nine orders and the train.
  ASSERT_NE(pendingList("train_orders"), nullptr);
  EXPECT_EQ(pendingList("train_orders")->count(), 9);
  ASSERT_NE(pendingRecord("train"), nullptr);
  EXPECT_EQ(pendingRecord("train")->getIntValueForKey("arrived_at", 0), train()->getTrainArrivedAt());
}

TEST_F(TrainGenerationTest, ScaledRewardsTrainPointsAndTheQuantityLimit) {
  // Equal least and greatest XP factors leave the random draw one result, 2, so the train's XP can
  // be checked exactly.
  unlockInHour(0, R"(, "train_points_factor_for_help": 0.5, "xp_scale_factor_min": 2, "xp_scale_factor_max": 2,)"
                  R"( "item_max_quantity": 3)");
  // 7 to 12 coins of a good worth 1: 7 to 12, capped at 3.
  useGoods({{1, "A", 4, 1, 4, 1}});
  generate();
  TKTrainOrderModel* first = orderAt(ordersOf("3_3_1"), 0);
  EXPECT_EQ(first->getItemCount(), 3);
  // The numbers follow from each other: 3 units at 4 XP give 12, times 0.5 gives 6 train points,
  // and three such orders of 12 XP times the factor 2 give the train 72 XP.
  EXPECT_EQ(first->getRewardXps(), 12);
  EXPECT_EQ(first->getRewardTrainPoints(), 6);
  EXPECT_EQ(train()->getTrainOrderRewardXps(), 3 * 12 * 2);
}

// The flags rank above the delay. Arriving now wins over everything and means 1 s ahead; keeping
// the interval comes next and gives 14400 s whatever the delay; otherwise the delay counts, raised
// to the move time of 15 s when it is shorter.
TEST_F(TrainGenerationTest, ArrivalFollowsTheDelayTheMoveTimeOrNow) {
  unlockInHour(0);
  useGoods({{1, "A", 4, 5, 2, 1}});
  const struct {
    const char* name;
    int32_t delay;
    bool keepInterval;
    bool arriveNow;
    int32_t arrivesIn;
  } cases[] = {
      {"a delay above the move time", 300, false, false, 300},
      {"a delay below it", 10, false, false, 15},
      {"no delay", 0, false, false, 15},
      {"the arrival interval", 300, true, false, 14400},
      {"now, keeping the interval", 0, true, true, 1},
      {"now", 300, false, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    generate(c.delay, c.keepInterval, c.arriveNow);
    EXPECT_EQ(arrivesIn(), c.arrivesIn);
  }
  // Waiting off the track for its approach.
  ASSERT_NE(manager()->getTrainView(), nullptr);
  EXPECT_FALSE(manager()->getTrainView()->isAtStation());
  EXPECT_EQ(manager()->getTrainView()->getParent(), reinterpret_cast<engine::Node*>(controller->getMainLayer()));
}

TEST_F(TrainGenerationTest, CarsTakeContiguousIdsAndTheLastCarCloses) {
  unlockInHour(0);
  const struct {
    const char* name;
    std::vector<Good> goods;
    // Key of the closing car, which is also the number of cars with orders, since those take the
    // keys from "0" up. At most three carry orders: with four candidates one good is left out and
    // the closing car is "3".
    const char* lastCar;
    int orders;
  } cases[] = {
      {"two candidates", {{1, "A", 4, 5, 2, 1}, {2, "A", 3, 5, 2, 1}}, "2", 6},
      {"four candidates", {{1, "A", 4, 5, 2, 1}, {2, "A", 3, 5, 2, 1}, {3, "A", 1, 5, 2, 1}, {4, "A", 2, 5, 2, 1}},
       "3", 9},
      {"none in the group", {{1, "B", 4, 5, 2, 1}}, "0", 0},
      {"worth nothing, or not unlocked one level ago", {{1, "A", 4, 0, 2, 1}, {2, "A", 3, 5, 2, 2}}, "0", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VGObject::freeAccessMap();
    unlockInHour(0);
    useGoods(c.goods);
    generate();
    KWMap* cars = train()->getTrainCarsMap();
    ASSERT_NE(cars, nullptr);
    EXPECT_EQ(cars->count(), std::stoi(c.lastCar) + 1);
    KWMap* last = asKWMap(cars->getValueForKey(c.lastCar));
    ASSERT_NE(last, nullptr);
    // The closing car has colour 0 and type 5, which sets it apart from the cars with orders,
    // whose colours run from 1 to 3.
    EXPECT_EQ(text(last), R"({"carColor":0,"carType":5})");
    int orders = 0;
    for (const auto& product : *manager()->getOrdersMap()) orders += asKWArray(product.second)->count();
    EXPECT_EQ(orders, c.orders);
    for (int id = 0; id < c.orders; ++id) EXPECT_NE(manager()->getTrainOrderForId(std::to_string(id)), nullptr) << id;
    for (int car = 0; car < std::stoi(c.lastCar); ++car) {
      KWMap* entry = asKWMap(cars->getValueForKey(std::to_string(car)));
      ASSERT_NE(entry, nullptr);
      const int color = entry->getIntValueForKey("carColor", 0);
      EXPECT_TRUE(color >= 1 && color <= 3) << color;
      // Each car is the car type of the good whose orders it carries.
      TKTrainOrderModel* first = manager()->getTrainOrderForId(std::to_string(car * 3));
      ASSERT_NE(first, nullptr);
      // The last character of a key such as "3_3_4" is taken as the good's id. This needs ids of
      // one digit, listed in order from 1, so that id 4 is goods[3].
      const int good = first->getMetaId().back() - '0';
      EXPECT_EQ(entry->getIntValueForKey("carType", 0), c.goods[good - 1].carType);
    }
  }
}

TEST_F(TrainGenerationTest, RunsFollowEachOtherAndNothingIsMadeWhereNoneMayBe) {
  unlockInHour(0);
  useGoods({{1, "A", 4, 5, 2, 1}});
  generate();
  const int32_t first = train()->getTrainSessionNum();
  generate();
  EXPECT_EQ(train()->getTrainSessionNum(), first + 1);
  // Kept to compare addresses: a new run would put another map in its place. The session number is
  // checked beside it, as it would move on with a new run too.
  KWMap* orders = manager()->getOrdersMap();

  const struct {
    const char* name;
    std::function<void()> set;
    std::function<void()> undo;
  } cases[] = {
      {"below the unlock level", [] { setLevel(1); }, [] { setLevel(2); }},
      {"visiting", [] { state()->setGameMode(kGameModeVisitingNeighbour); },
       [] { state()->setGameMode(kGameModeOwnFarm); }},
      {"an orders load outstanding", [] { manager()->sendServerCallToLoadOrders(); },
       [] { manager()->loadArrayFromServer(nullptr); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.set();
    generate();
    EXPECT_EQ(manager()->getOrdersMap(), orders);
    EXPECT_EQ(train()->getTrainSessionNum(), first + 1);
    // Each obstacle is lifted before the next is set, so that every row shows its own reason for
    // refusing a run.
    c.undo();
  }
}

TEST_F(TrainGenerationTest, CoinTableByLevelWithItsExclusionsAndFallBacks) {
  unlockInHour(0);
  // Both goods are worth 1 coin, so a count equals the coins drawn. The first good is excluded
  // nowhere, which leaves a run to look into when "3_3_2" is shut out.
  useGoods({{1, "A", 4, 1, 1, 1}, {2, "A", 3, 1, 1, 1}});
  const struct {
    const char* name;
    const char* file;  // null: none
    int level;
    // -2 stands for a count from the built-in range, 7 to 12, where the exact draw is left open.
    int32_t count;  // of "3_3_2" (coins 1 per unit), -1 when it is excluded
  } cases[] = {
      {"no file: the built-in table", nullptr, 2, -2},
      {"the level's range", R"({"2": {"min_coins": 4, "max_coins": 4}})", 2, 4},
      {"above the table: the highest level below", R"({"1": {"min_coins": 9, "max_coins": 9},)"
                                                   R"( "3": {"min_coins": 5, "max_coins": 5}})",
       8, 5},
      {"excluded at the level below the player's", R"({"2": {"min_coins": 4, "max_coins": 4},)"
                                                   R"( "1": {"excluded_items": ["3_3_2"]}})",
       2, -1},
      {"text that does not parse: the built-in table", "{not json", 2, -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A written file is not removed again, so the row without a file has to come first; the later
    // rows overwrite it.
    if (c.file) writeCoinTable(c.file);
    setLevel(c.level);
    generate();
    KWArray* orders = ordersOf("3_3_2");
    if (c.count == -1) {
      EXPECT_EQ(orders, nullptr);
    } else {
      ASSERT_NE(orders, nullptr);
      const int32_t count = orderAt(orders, 0)->getItemCount();
      if (c.count == -2) {
        EXPECT_TRUE(count >= 7 && count <= 12) << count;
      } else {
        EXPECT_EQ(count, c.count);
      }
    }
  }
  // The built-in table itself.
  KWRef<KWMap> builtIn = KWRef<KWMap>::adopt(TKTrainOrderJsonManager::createBuiltInTableR());
  EXPECT_EQ(builtIn->count(), 66);
  // The entry for level 66 has the same range, 7 to 12, that the built-in rows above meet at level
  // 2.
  EXPECT_EQ(text(asKWMap(builtIn->getValueForKey("66"))), R"({"base_coins":10,"max_coins":12,"min_coins":7})");
}

}  // namespace
}  // namespace traintest
