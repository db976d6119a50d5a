// The free items that harvests drop: the player's countdown, the category draw, the obstacle tool
// weights and the weighted draw.
#include <set>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWFloat.h"
#include "ProductionFixture.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/UI/Operations/TKToolGenerationController.h"
#include "Classes/GameState/TKUser.h"
#include "platform/os/os.h"

namespace production {
namespace {

// Drives the free-item drop from the player's stored countdown to the key that comes out. A test
// sets the configuration, puts the countdown at a chosen value and lets a fresh controller take
// one step; at 1 the controller draws a category and then an item. The tool weights and the
// weighted draw are also called directly. A fixed random seed makes the runs repeatable, and level
// 10 is part of every expected restart value.
class ToolDropTest : public ProductionTest {
 protected:
  void SetUp() override {
    ProductionTest::SetUp();
    os::srand48(7);
    user()->setLevel(10);
  }
  static TKUser* user() { return state()->getUser(); }
  // The argument is the inside of a JSON object, without its braces; an empty string gives an
  // empty section.
  static void configure(const std::string& custom) {
    KWRef<KWMap> reply = mapFromJson(R"({"CustomConfig":{)" + custom + R"(},"GlobalConfig":{},"GameConfig":{}})");
    TKGameConstants::sharedGameConstants()->populateCustomObj(reply.get());
  }
  std::string drawAt(int32_t count) {
    user()->updateToolGenerationCount(count);
    KWRef<TKToolGenerationController> controller = KWMakeRef<TKToolGenerationController>();
    return controller->checkAndGenerateTool();
  }
};

TEST_F(ToolDropTest, TheCountdownDropsOnlyAtOneAndThenRestarts) {
  // The restart value is 50 + 10 * 2 plus a draw from 0 to 19, as the range is 20.
  configure(R"("tg_category_probability":{"tool_items":100},"tg_z_range":20,"tg_sub_count":50)");
  // Level 10 with multiplier 2: a new countdown lies in 70 .. 89.
  auto fresh = [] { return user()->getToolGenerationCount() >= 70 && user()->getToolGenerationCount() <= 89; };

  // A countdown at or below zero gives no item, yet it restarts, so it cannot get stuck there.
  EXPECT_EQ(drawAt(0), "");
  EXPECT_TRUE(fresh()) << user()->getToolGenerationCount();
  EXPECT_EQ(drawAt(-3), "");
  EXPECT_TRUE(fresh()) << user()->getToolGenerationCount();

  EXPECT_EQ(drawAt(5), "");
  EXPECT_EQ(user()->getToolGenerationCount(), 4);

  const std::string key = drawAt(1);
  EXPECT_TRUE(key == "3_5_1" || key == "3_5_2") << key;
  EXPECT_TRUE(fresh()) << user()->getToolGenerationCount();
}

TEST_F(ToolDropTest, TheCategoryDecidesTheKind) {
  struct Case {
    const char* categories;
    std::set<std::string> allowed;
  };
  // Each of the three upgrade maps offers only "u", so the answer is the same whichever is used.
  // Seed items and all-zero weights yield no key, but the countdown must restart even then.
  const Case cases[] = {
      // The defaults never draw an expansion item.
      {"", {"3_5_1", "3_5_2", "3_5_3", "3_5_4", "3_5_5", "3_5_6", "3_5_7", "3_5_8"}},
      {R"("tg_category_probability":{"expansion_items":1})", {"3_5_9", "3_5_10", "3_5_11"}},
      {R"("tg_category_probability":{"upgrade_items":1},)"
       R"("tg_upgrade_probability":{"0":{"u":1},"1":{"u":1},"2":{"u":1}})",
       {"u"}},
      {R"("tg_category_probability":{"seed_items":100})", {""}},
      {R"("tg_category_probability":{"tool_items":0,"upgrade_items":0})", {""}},
  };
  for (const Case& c : cases) {
    configure(c.categories);
    for (int i = 0; i < 50; ++i) {
      const std::string key = drawAt(1);
      EXPECT_EQ(c.allowed.count(key), 1u) << c.categories << " drew " << key;
      EXPECT_GE(user()->getToolGenerationCount(), 70) << "restarted";
    }
  }
}

TEST_F(ToolDropTest, AZRangeBelowOneCountsAsOne) {
  for (const char* range : {"0", "-4"}) {
    configure(std::string(R"("tg_category_probability":{"tool_items":1},"tg_z_range":)") + range);
    const std::string key = drawAt(1);
    EXPECT_FALSE(key.empty()) << range;
    // A range of one leaves 0 as the only possible draw, so the restart is exactly 70.
    EXPECT_EQ(user()->getToolGenerationCount(), 50 + 10 * 2) << range;
  }
}

TEST_F(ToolDropTest, TheToolTheFarmLacksMostWeighsMore) {
  configure("");
  struct Case {
    int rocks, axeObstacles, dynamiteHeld, axesHeld;
    double dynamite, axe;
  };
  // The expected shares fit the obstacles minus the tools held, counted as at least 1. Four rocks
  // and one dynamite give 3 against 1 for the axe, so 75 to 25. Five axe obstacles without an axe
  // give 5 against 1.
  const Case cases[] = {
      {4, 0, 1, 3, 75, 25},
      {0, 0, 0, 0, 50, 50},
      {0, 5, 2, 0, 100.0 / 6, 500.0 / 6},
      {2, 2, 9, 9, 50, 50},
  };
  for (const Case& c : cases) {
    KWRef<KWMap> weights = KWRef<KWMap>::adopt(
        TKToolGenerationController::getObstacleToolWeightsR(c.rocks, c.axeObstacles, c.dynamiteHeld, c.axesHeld));
    // The default of -1 lies far from every expected share, so a missing key fails the check.
    EXPECT_NEAR(weights->getDoubleValueForKey("3_5_1", -1), c.dynamite, 1e-3) << c.rocks << " rocks";
    EXPECT_NEAR(weights->getDoubleValueForKey("3_5_2", -1), c.axe, 1e-3) << c.rocks << " rocks";
  }
}

TEST_F(ToolDropTest, TheWeightedDrawFollowsTheWeights) {
  KWRef<TKToolGenerationController> controller = KWMakeRef<TKToolGenerationController>();
  EXPECT_EQ(controller->getRandomKeyFromProbablityMap(nullptr), "");
  EXPECT_EQ(controller->getRandomKeyFromProbablityMap(mapFromJson("{}").get()), "");
  EXPECT_EQ(controller->getRandomKeyFromProbablityMap(mapFromJson(R"({"a":0})").get()), "");
  KWRef<KWMap> weights = mapFromJson(R"({"a":75,"b":25,"c":0})");
  int a = 0;
  for (int i = 0; i < 2000; ++i) {
    const std::string key = controller->getRandomKeyFromProbablityMap(weights.get());
    ASSERT_TRUE(key == "a" || key == "b") << key;
    a += key == "a";
  }
  // Over 2000 draws the share's standard deviation is about 0.01, so 0.04 leaves roughly four of
  // them.
  EXPECT_NEAR(a / 2000.0, 0.75, 0.04);
}

}  // namespace
}  // namespace production
