// Drawing new truck orders from the level's tables: the table suffix by level, the rewards and
// client factors, kinds used up across a batch, no good twice in an order, makers not on the farm
// and goods of other app versions never drawn, the client pick and the tutorial's fixed order.
#include <set>

#include "OrdersFixture.h"
#include "Classes/Backend/Models/TKMaker.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/UI/Orders/TKOrderTemplateController.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"

namespace orderstest {
namespace {

class OrderGenerationTest : public OrdersTest {
 protected:
  // A batch of count orders drawn for the current board.
  static std::vector<KWRef<TKOrdersModel>> batch(int count) {
    // A fresh controller for each batch, so nothing it remembers, such as the kinds already used
    // up, reaches the next batch.
    KWRef<TKOrderTemplateController> controller = KWMakeRef<TKOrderTemplateController>();
    KWRef<KWArray> made = KWRef<KWArray>::adopt(controller->generateNewOrdersR(count));
    std::vector<KWRef<TKOrdersModel>> out;
    // A null result and an empty array both become an empty vector. Each order is retained because
    // the array that holds it is released when this function returns.
    for (int i = 0; made && i < made->count(); ++i) {
      out.push_back(KWRef<TKOrdersModel>::retain(static_cast<TKOrdersModel*>(made->getValueAtIndex(i))));
    }
    return out;
  }
  // Joins the goods in line order and keeps duplicates, which makes it useful in failure messages.
  static std::string keysOf(TKOrdersModel* order) {
    std::string out;
    KWArray* items = order->getOrderItems();
    for (int i = 0; i < items->count(); ++i) {
      out += (out.empty() ? "" : ",") + static_cast<TKOrderItemModel*>(items->getValueAtIndex(i))->getMetaId();
    }
    return out;
  }
};

TEST_F(OrderGenerationTest, TheTablesAreReadWithTheSuffixOfTheLevelsBand) {
  struct Case {
    int level;
    const char* suffix;
  };
  // The levels sit on the edges of the bands: 16 and 17 fall on either side of one, as do 42 and
  // 43, and 46 and 47, while 43 and 46 share a suffix.
  for (const Case& c : {Case{16, "_1.json"}, Case{17, "_2.json"}, Case{42, "_5.json"}, Case{43, "_6.json"},
                        Case{46, "_6.json"}, Case{47, "_7.json"}}) {
    EXPECT_EQ(TKUtil::getJsonSuffixByLevel(c.level), c.suffix) << c.level;
  }
  // Level 17's tables lie in the "_2" files, which level 1 does not read.
  writeOrderTables(R"({"1": 1})", R"({"CROPS_a": 1})", "{\"CROPS\": {" + good(kOneCoin, 1, 1, 1, 1) + "}}", 17);
  // Missing tables do not fail the batch: an order still comes, only without lines. That is why
  // the size and the lines are checked apart.
  std::vector<KWRef<TKOrdersModel>> orders = batch(1);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(lines(orders[0].get()), "") << "no table of band _1";
  writeTable(R"({"16": {"orders": 4}, "17": {"orders": 4}, "18": {"orders": 4}})");
  // Only the level differs in what is tested here: the same order tables that gave nothing before
  // now yield their single good.
  setLevel(17);
  writeOrderTables(R"({"1": 1})", R"({"CROPS_a": 1})", "{\"CROPS\": {" + good(kOneCoin, 1, 1, 1, 1) + "}}", 17);
  orders = batch(1);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(lines(orders[0].get()), "3_1_8:1");
}

TEST_F(OrderGenerationTest, RewardsAreTheGoodsRewardsTimesTheClientsFactors) {
  // Kind count 2: three of 3_1_4 (4 coins, 2 xp) and two of 3_1_5 (10 coins, 3 xp), for Ann
  // (xp x1.5), the first client row on an empty board.
  writeOrderTables(R"({"2": 1})", R"({"CROPS_a": 1, "TREES_b": 1})",
                   "{\"CROPS\": {" + good(kFourCoins, 1, 2, 3, 3) + "}, \"TREES\": {" + good(kTenCoins, 1, 2, 2, 2) +
                       "}}");
  std::vector<KWRef<TKOrdersModel>> orders = batch(1);
  ASSERT_EQ(orders.size(), 1u);
  TKOrdersModel* order = orders[0].get();
  // 3 x 4 + 2 x 10 = 32 coins, which Ann's factor leaves as they are. The xp are 3 x 2 + 2 x 3 =
  // 12, times 1.5 makes 18.
  EXPECT_EQ(order->getCoins(), 32);
  EXPECT_EQ(order->getXPs(), 18);
  const std::string drawn = lines(order);
  // The kinds are drawn at random, so either order of the two lines is right.
  EXPECT_TRUE(drawn == "3_1_4:3,3_1_5:2" || drawn == "3_1_5:2,3_1_4:3") << drawn;
  EXPECT_EQ(order->getClientMetaId(), kAnn);
  EXPECT_EQ(order->getClientId(), "Ann");
  EXPECT_EQ(order->getOrderName(), "Ann");
  EXPECT_EQ(order->getPublishTime(), kStart);
  EXPECT_EQ(order->getPosition(), 0) << "the manager places it";
}

TEST_F(OrderGenerationTest, AGoodWithoutRewardStillPaysOneCoinAndOneXp) {
  writeOrderTables(R"({"1": 1})", R"({"CROPS_a": 1})", "{\"CROPS\": {" + good(kFree, 1, 1, 1, 1) + "}}");
  std::vector<KWRef<TKOrdersModel>> orders = batch(1);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(lines(orders[0].get()), "3_1_6:1");
  // The lowest reward of 1 applies to an order that has a line; one without any lines pays 0, as
  // the test without tables shows.
  EXPECT_EQ(orders[0]->getCoins(), 1);
  EXPECT_EQ(orders[0]->getXPs(), 1);
}

TEST_F(OrderGenerationTest, KindsAreUsedUpAcrossABatchAndNoGoodComesTwice) {
  // Two crop kinds and a tree kind, two kinds an order: the second order finds one kind left.
  writeOrderTables(R"({"2": 1})", R"({"CROPS_a": 1, "CROPS_b": 1, "TREES_c": 1})",
                   "{\"CROPS\": {" + good(kFourCoins, 1, 2, 1, 1) + ", " + good(kTenCoins, 1, 2, 1, 1) +
                       "}, \"TREES\": {" + good(kOneCoin, 1, 2, 1, 1) + "}}");
  // One draw could pass by luck, so many are tried. Both generators are seeded, which lets a
  // failing seed be run again with the same result.
  for (int seed = 1; seed <= 20; ++seed) {
    os::srand48(seed);
    os::srand(static_cast<unsigned>(seed));
    std::vector<KWRef<TKOrdersModel>> orders = batch(2);
    ASSERT_EQ(orders.size(), 2u);
    const std::string first = keysOf(orders[0].get());
    EXPECT_EQ(orders[0]->getOrderItems()->count(), 2) << first;
    // The first order uses two of the three kinds, so the second finds one for its two passes and
    // the other pass adds nothing. This is an upper bound, and an order without lines would pass
    // as well.
    EXPECT_LE(orders[1]->getOrderItems()->count(), 1) << "seed " << seed;
    std::set<std::string> distinct;
    for (int i = 0; i < orders[0]->getOrderItems()->count(); ++i) {
      distinct.insert(static_cast<TKOrderItemModel*>(orders[0]->getOrderItems()->getValueAtIndex(i))->getMetaId());
    }
    // The case that matters is a first order that draws both crop kinds: they share one list of
    // goods, so the second pass must leave out the good the first one took. A repeated good would
    // make the set smaller than the list.
    EXPECT_EQ(distinct.size(), static_cast<size_t>(orders[0]->getOrderItems()->count())) << first;
  }
}

TEST_F(OrderGenerationTest, AKindCountAboveTheKindsLeavesTheExtraPassesEmpty) {
  writeOrderTables(R"({"3": 1})", R"({"CROPS_a": 1, "TREES_b": 1})",
                   "{\"CROPS\": {" + good(kFourCoins, 1, 3, 1, 1) + "}, \"TREES\": {" + good(kTenCoins, 1, 3, 1, 1) +
                       "}}");
  std::vector<KWRef<TKOrdersModel>> orders = batch(1);
  ASSERT_EQ(orders.size(), 1u);
  // Three kinds are asked for and two exist. The third pass is skipped, and the order keeps the
  // two lines it has.
  EXPECT_EQ(orders[0]->getOrderItems()->count(), 2);
}

// In most rows an unwanted good stands beside a plain one that may be drawn, so the result must be
// the plain one each time. The row without a fitting range has nothing to fall back on and gives
// an order with no lines.
TEST_F(OrderGenerationTest, GoodsOfAbsentMakersOtherVersionsAndMissingRangesAreNeverDrawn) {
  struct Case {
    const char* why;
    std::string kinds;
    std::string goods;
    const char* only;  // the one line every order gets, or "" for none
  };
  const Case cases[] = {
      {"a maker the farm lacks", R"({"CROPS_a": 1, "MAKER_x": {"1_6_1_a": 50}})",
       "{\"CROPS\": {" + good(kOneCoin, 1, 1, 1, 1) + "}, \"1_6_1\": {" + good(kTenCoins, 1, 1, 1, 1) + "}}",
       "3_1_8:1"},
      {"a good of an older app version", R"({"CROPS_a": 1})",
       "{\"CROPS\": {" + good(kOldVersion, 100, 1, 1, 1) + ", " + good(kOneCoin, 1, 1, 1, 1) + "}}", "3_1_8:1"},
      {"no range for the kind count", R"({"CROPS_a": 1})", "{\"CROPS\": {" + good(kOneCoin, 1, 2, 1, 1) + "}}", ""},
      {"weights that are no number or negative", R"({"CROPS_a": "9", "TREES_b": -4, "ANIMALS_c": 1})",
       "{\"CROPS\": {" + good(kFourCoins, 1, 1, 1, 1) + "}, \"TREES\": {" + good(kTenCoins, 1, 1, 1, 1) +
           "}, \"ANIMALS\": {" + good(kOneCoin, 1, 1, 1, 1) + "}}",
       "3_1_8:1"},
      {"a good the catalogue lacks", R"({"CROPS_a": 1})",
       "{\"CROPS\": {" + good("3_1_99", 100, 1, 1, 1) + ", " + good(kOneCoin, 1, 1, 1, 1) + "}}", "3_1_8:1"},
  };
  for (const Case& c : cases) {
    writeOrderTables(R"({"1": 1})", c.kinds, c.goods);
    // The unwanted good often has much the larger weight, 100 or 50 against 1, so over eight seeds
    // a filter that failed would almost surely show.
    for (int seed = 1; seed <= 8; ++seed) {
      os::srand48(seed);
      os::srand(static_cast<unsigned>(seed));
      std::vector<KWRef<TKOrdersModel>> orders = batch(1);
      ASSERT_EQ(orders.size(), 1u) << c.why;
      EXPECT_EQ(lines(orders[0].get()), c.only) << c.why << ", seed " << seed;
    }
  }
  // With the maker on the farm its goods are drawn too.
  KWRef<TKMaker> maker = KWMakeRef<TKMaker>("m1", GridPoint{5, 5}, "1_6_1", kObjectTypeMaker);
  // The farm now has the maker that the first row lacked. The table written next holds no other
  // kind, so the line can only come from that maker.
  TKGameState::sharedGameState()->getOwnFarmManager()->addObject(maker.get(), kObjectTypeMaker);
  writeOrderTables(R"({"1": 1})", R"({"MAKER_x": {"1_6_1_a": 50}})",
                   "{\"1_6_1\": {" + good(kTenCoins, 1, 1, 1, 1) + "}}");
  std::vector<KWRef<TKOrdersModel>> orders = batch(1);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(lines(orders[0].get()), "3_1_5:1");
}

TEST_F(OrderGenerationTest, AWeightPastAWholeNumberIsListedAsTheLargestOneAndStillDrawn) {
  KWRef<TKOrderTemplateManager> templates = KWMakeRef<TKOrderTemplateManager>();
  auto weights = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(R"({"a": 1e300, "b": 0})"));
  os::testing::clearLog();
  EXPECT_EQ(templates->getRandomKeyFromMap(weights.get(), false), "a");
  EXPECT_TRUE(os::testing::logContains("{Input Map : [a9223372036854775807b0]}")) << os::testing::logText();
}

TEST_F(OrderGenerationTest, TheClientIsOneTheBoardLacksAndItsFactorsApply) {
  // Ann's order stands, so Bob (coin factor NULL, read 0) places the next one.
  ASSERT_TRUE(loadOrders("[" + savedOrder(1, "3_1_1:1", kAnn) + "]"));
  writeOrderTables(R"({"1": 1})", R"({"CROPS_a": 1})", "{\"CROPS\": {" + good(kTenCoins, 1, 1, 1, 1) + "}}");
  // Several seeds show that Bob is not a chance pick. Ann would have given 10 coins, so the reward
  // also tells whose factors were applied.
  for (int seed = 1; seed <= 5; ++seed) {
    os::srand48(seed);
    std::vector<KWRef<TKOrdersModel>> orders = batch(1);
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0]->getClientMetaId(), kBob);
    EXPECT_EQ(orders[0]->getCoins(), 1) << "10 coins times 0, raised to 1";
    // Bob's xp factor leaves the good's 3 xp unchanged; only the coins needed raising.
    EXPECT_EQ(orders[0]->getXPs(), 3);
  }
}

TEST_F(OrderGenerationTest, AFullBoardGetsNoBatch) {
  writeSimpleTables();
  std::string saved;
  // Positions 1 to 4 are all taken, which fills the board, so even a request for a single order
  // gives nothing.
  for (int p = 1; p <= 4; ++p) saved += (p > 1 ? "," : "") + savedOrder(p);
  ASSERT_TRUE(loadOrders("[" + saved + "]"));
  EXPECT_TRUE(batch(1).empty());
}

TEST_F(OrderGenerationTest, WithoutTablesOrdersHaveNoLinesAndPayNothing) {
  std::vector<KWRef<TKOrdersModel>> orders = batch(2);
  ASSERT_EQ(orders.size(), 2u);
  for (const auto& order : orders) {
    // The orders asked for are still made, so a caller must be ready for an order with no lines.
    // The lowest reward of 1 does not apply to it.
    EXPECT_EQ(order->getOrderItems()->count(), 0);
    EXPECT_EQ(order->getCoins(), 0);
    EXPECT_EQ(order->getXPs(), 0);
  }
}

TEST_F(OrderGenerationTest, TheTutorialsFirstOrderIsFixedUntilItIsShipped) {
  writeSimpleTables();
  // With the flag at 0 the shipping step counts as not done, and that is what brings in the fixed
  // order.
  user->updateTutorialFlag(0);
  std::vector<KWRef<TKOrdersModel>> orders = batch(2);
  ASSERT_EQ(orders.size(), 2u);
  // The fixed order does not come from the tables, which hold only 3_1_8. Its client is not drawn
  // from the client rows either, so the meta id stays empty and the name is a text key.
  EXPECT_EQ(lines(orders[0].get()), "3_4_2:1");
  EXPECT_EQ(orders[0]->getCoins(), 3);
  EXPECT_EQ(orders[0]->getXPs(), 2);
  EXPECT_EQ(orders[0]->getClientId(), "1");
  EXPECT_EQ(orders[0]->getClientMetaId(), "");
  EXPECT_EQ(orders[0]->getOrderName(), "FIRST_ORDER_CLIENT_NAME");
  // Only the first order of the batch is fixed, even while the step is still open.
  EXPECT_EQ(lines(orders[1].get()), "3_1_8:2") << "the rest of the batch is drawn";

  // Finishing this one step is enough: the next batch draws its first order from the tables again.
  TKTutorialManager::current()->setDone(kTutorialStepShipOrder);
  orders = batch(1);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(lines(orders[0].get()), "3_1_8:2");
}

}  // namespace
}  // namespace orderstest
