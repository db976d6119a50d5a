// The level rows the HUD and the experience flights read, and booking experience across them.
#include <gtest/gtest.h>

#include "HudFixture.h"

namespace {

using hudtests::HudTest;

// The base SetUp has to run first, since it brings the rows that the purge then throws away. Each
// test fills the fresh manager with its own rows.
class LevelTableTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    TKLevelManager::purgeSharedInstance();  // start without the fixture's rows
  }
};

TEST_F(LevelTableTest, RowsAroundALevelAreKeptAndMissingValuesReadZero) {
  TKLevelManager* levels = TKLevelManager::sharedTKLevelManager();
  const char* table = R"({"1": {"xps": 10}, "2": {"xps": -1}, "3": {"xps": 30, "storeItems": {"1_1_1": 2}},
                          "4": {"orders": 3}, "5": {"xps": 50}})";
  levels->populateLevelUpInfo(table, 3);  // levels 2, 3 and 4
  // Centre 3 keeps rows 2 to 4 and drops 1 and 5. Rows 2 and 4 exist yet give 0, one for its -1
  // and one for its missing value, so a 0 does not tell whether a level exists.
  struct Case {
    int level;
    bool exists;
    int32_t xps;
  } cases[] = {{1, false, 0}, {2, true, 0}, {3, true, 30}, {4, true, 0}, {5, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(levels->isLevelExist(c.level), c.exists);
    EXPECT_EQ(levels->getRequiredXpsForLevel(c.level), c.xps);
  }
  levels->populateLevelUpInfo(R"({"3": {"xps": 99}})", 3);  // a kept row is not replaced
  EXPECT_EQ(levels->getRequiredXpsForLevel(3), 30);
  levels->populateLevelUpInfo("not json", 5);
  EXPECT_FALSE(levels->isLevelExist(5));
}

TEST_F(LevelTableTest, ExperienceRaisesTheLevelAsFarAsTheTableGoes) {
  hudtests::loadLevels();  // 10, 20, 30, 40; level 4 is the top
  // A level passed takes its own requirement off: 5 + 30 = 35 at level 1, less 10 and then 20,
  // leaves 5 at level 3. Reaching the requirement exactly is enough. The top level keeps the
  // surplus, 500 - 30 = 470, and a gain of zero or less changes nothing.
  struct Case {
    int level;
    uint64_t xp;
    int64_t gain;
    int levelAfter;
    uint64_t xpAfter;
  } cases[] = {
      {1, 5, 3, 1, 8}, {1, 5, 5, 2, 0}, {1, 5, 30, 3, 5}, {3, 0, 500, 4, 470}, {2, 4, 0, 2, 4}, {2, 4, -9, 2, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " + " + std::to_string(c.gain));
    user->setLevel(c.level);
    user->setExperience(c.xp);
    TKLevelController::sharedTKLevelController()->updateUserExperience(c.gain);
    EXPECT_EQ(user->getLevel(), c.levelAfter);
    EXPECT_EQ(user->getExperience(), c.xpAfter);
  }
}

}  // namespace
