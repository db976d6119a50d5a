// The level table: the two caches around the levels the player has had, the per-level values
// with their caps, the increments of the unlock lists, the level-up entries, the shop's counts,
// the wall post, and table text that cannot be read.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Classes/Levels/TKLevelUpCellInfo.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "LevelFixture.h"

namespace leveltest {
namespace {

// "key=text" pairs of an increments map in key order; "null" for none.
std::string incrementsText(KWMap* list) {
  // A missing list and an empty one are told apart: null gives "null", while a map without entries
  // gives an empty text. The cases below rely on this, since a level without an unlock row is not
  // the same as an unlock row with nothing left in it.
  if (!list) return "null";
  std::string out;
  for (const KWMap::Entry& item : *list)
    out += (out.empty() ? "" : ",") + item.first + "=" + list->getStringValueForKey(item.first, "?");
  return out;
}

// Sets the app version to 1.0 unless a test answers otherwise. The answer is scripted before a
// test builds its manager through managerAt, so it is in place when the table is read.
class LevelTableTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    answer("com/vrl/kitewing/modules/UtilHelper", "getAppVersion", "()F", 1.0f);
  }
};

TEST_F(LevelTableTest, TheTableAnswersAroundTheLevelsThePlayerHasHad) {
  struct Case {
    const char* what;
    int playerLevel;
    std::function<std::string(TKLevelManager*)> ask;
    const char* expected;
  };
  // Answers are compared as text so that counts, flags and whole lists fit one case table;
  // std::to_string turns a bool into "1" or "0".
  auto number = [](int value) { return std::to_string(value); };
  // Two traces against kLevelTable: at level 2, 3_1_1 goes from 1 to 3 and gives 2, while 3_1_2 is
  // not listed at level 1 and gives N5. At level 5, 3_1_2 goes from 2 to 5 and gives 3. The count
  // lookup tells two misses apart: -1 for an item that a kept row does not list, 0 for a level
  // whose row is not kept.
  const Case cases[] = {
      // Around level 1: rows 1 and 2, unlock row 2.
      {"no row 0: no unlock row at level 1", 1,
       [](TKLevelManager* m) { return incrementsText(m->getStoreItemsInfoForLevel(1, "siloItems")); }, "null"},
      {"level 2 over 1 (an unknown key left out)", 1,
       [](TKLevelManager* m) { return incrementsText(m->getStoreItemsInfoForLevel(2, "siloItems")); },
       "3_1_1=2,3_1_2=N5"},
      {"a list the row lacks", 1,
       [](TKLevelManager* m) { return incrementsText(m->getStoreItemsInfoForLevel(2, "obstacles")); }, "null"},
      {"two levels away finds nothing", 1, [](TKLevelManager* m) { return std::to_string(m->isLevelExist(4)); },
       "0"},
      {"two levels away needs 0", 1, [=](TKLevelManager* m) { return number(m->getRequiredXpsForLevel(4)); }, "0"},
      {"storeItems beats siloItems", 1,
       [=](TKLevelManager* m) { return number(m->getStoreItemCountForItemAndLevel("1_6_1", 1, "storeItems")); },
       "1"},
      {"an unlisted item", 1,
       [=](TKLevelManager* m) { return number(m->getStoreItemCountForItemAndLevel("1_7_2", 1, "storeItems")); },
       "-1"},
      {"an uncached level", 1,
       [=](TKLevelManager* m) { return number(m->getStoreItemCountForItemAndLevel("1_6_1", 4, "storeItems")); },
       "0"},
      {"orders", 1, [=](TKLevelManager* m) { return number(m->getOrdersCountForLevel(1)); }, "2"},
      {"delete wait", 1, [=](TKLevelManager* m) { return number(m->getOrderDeleteTimeForLevel(1)); }, "60"},
      {"speed-up price", 1, [=](TKLevelManager* m) { return number(m->getOrderSpeedupCostForLevel(1)); }, "3"},
      {"coins 500 under a cap of 300", 1, [=](TKLevelManager* m) { return number(m->getRewardCoinsForLevel(1)); },
       "300"},
      {"gems without a range", 1, [=](TKLevelManager* m) { return number(m->getRewardBucksForLevel(1)); }, "0"},
      {"coins under the cap", 1, [=](TKLevelManager* m) { return number(m->getRewardCoinsForLevel(2)); }, "40"},
      {"gems under the cap", 1, [=](TKLevelManager* m) { return number(m->getRewardBucksForLevel(2)); }, "2"},
      {"new in the shop", 1, [](TKLevelManager* m) { return std::to_string(m->isItemNewForLevel("1_7_2", 2, 1)); },
       "1"},
      {"raised, not new", 1, [](TKLevelManager* m) { return std::to_string(m->isItemNewForLevel("1_6_1", 2, 1)); },
       "0"},
      {"from-level equal to the level", 1,
       [](TKLevelManager* m) { return std::to_string(m->isItemNewForLevel("1_7_2", 2, 2)); }, "1"},
      // Around level 4: rows 3 to 5 (the top), unlock rows 4 and 5.
      {"the top level exists", 4, [](TKLevelManager* m) { return std::to_string(m->isLevelExist(5)); }, "1"},
      {"above the top", 4, [](TKLevelManager* m) { return std::to_string(m->isLevelExist(6)); }, "0"},
      {"above the top needs 0", 4, [=](TKLevelManager* m) { return number(m->getRequiredXpsForLevel(6)); }, "0"},
      {"2 to 2 absent, 2 to 5 raised, none to 3 new", 4,
       [](TKLevelManager* m) { return incrementsText(m->getStoreItemsInfoForLevel(5, "siloItems")); },
       "3_1_2=3,3_1_4=N3"},
      {"no list at level 4", 4,
       [](TKLevelManager* m) { return incrementsText(m->getStoreItemsInfoForLevel(5, "obstacles")); }, "3_1_5=3"},
      {"no constant range covers the level", 4,
       [=](TKLevelManager* m) { return number(m->getRewardCoinsForLevel(5)); }, "0"},
      {"a stored -1", 4, [=](TKLevelManager* m) { return number(m->getOrdersCountForLevel(3)); }, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // managerAt builds a new manager for the case, so rows kept by an earlier case cannot answer a
    // later one.
    EXPECT_EQ(c.ask(managerAt(c.playerLevel)), c.expected);
  }
}

TEST_F(LevelTableTest, ARowFoundLaterComesFromAReloadAroundThePlayersLevel) {
  TKLevelManager* levels = managerAt(1);
  // Built at level 1, the manager holds rows 1 and 2; row 3 stays out of reach while the player is
  // at level 1.
  EXPECT_FALSE(levels->isLevelExist(3));
  user->setLevel(2);  // the player has moved on: the next miss reads the table around level 2
  EXPECT_EQ(levels->getRequiredXpsForLevel(3), 30);
  // A kept row stays as it was read, whatever the file says now.
  writeTable(R"({"1": {"xps": 99}, "2": {"xps": 99}, "3": {"xps": 99}, "4": {"xps": 99}})");
  user->setLevel(3);
  // Row 2 was kept before the file changed and still says 20. Row 4 is a miss, and the reload
  // around level 3 brings the new 99, so a reload fills gaps without replacing kept rows.
  EXPECT_EQ(levels->getRequiredXpsForLevel(2), 20);
  EXPECT_EQ(levels->getRequiredXpsForLevel(4), 99);
}

TEST_F(LevelTableTest, ItemsOutsideTheAppVersionAreLeftOutOfTheUnlockRows) {
  // This has to come before managerAt, whose manager reads the table. At 0.5 both increments of
  // level 2 drop out and leave a list without entries, not null.
  answer("com/vrl/kitewing/modules/UtilHelper", "getAppVersion", "()F", 0.5f);
  TKLevelManager* levels = managerAt(1);
  EXPECT_EQ(incrementsText(levels->getStoreItemsInfoForLevel(2, "siloItems")), "");
  EXPECT_EQ(levels->getStoreItemCountForItemAndLevel("3_1_2", 2, "siloItems"), 5) << "the level row keeps them";
}

TEST_F(LevelTableTest, UnreadableTableTextIsSkippedWithALogLine) {
  struct Case {
    const char* what;
    const char* table;
    const char* log;  // a fragment of the line, or null for none
    // 0 here means that row 1 was not kept at all; -1 means that it was kept but does not list the
    // item.
    int countAtLevel1;  // of 3_1_1
    int xpsOfLevel2;
  } cases[] = {
      {"not an object", "[1, 2]", nullptr, 0, 0},
      {"not JSON", "{\"1\": ", nullptr, 0, 0},
      {"a row that is not an object", R"({"1": 7, "2": {"xps": 20}})", "row 1 is not an object", 0, 20},
      {"a list that is not an object", R"({"1": {"xps": 10, "siloItems": [1]}, "2": {"xps": 20}})",
       "list \"siloItems\" is not an object", -1, 20},
      {"a count that is not a number",
       R"({"1": {"xps": "ten", "siloItems": {"3_1_1": "2", "3_1_4": 1}}, "2": {"xps": 20}})",
       "\"3_1_1\" is not a number", -1, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    os::testing::clearLog();
    // With the player at level 5, a reload of the fixture's file cannot supply rows 1 and 2, so
    // what the two lookups below find comes from the case's own text.
    TKLevelManager* levels = managerAt(5);  // rows 4 and 5 kept
    levels->populateLevelUpInfo(c.table, 1);
    if (c.log) {
      EXPECT_TRUE(os::testing::logContains(c.log)) << os::testing::logText();
    }
    EXPECT_EQ(levels->getStoreItemCountForItemAndLevel("3_1_1", 1, "siloItems"), c.countAtLevel1);
    EXPECT_EQ(levels->getRequiredXpsForLevel(2), c.xpsOfLevel2);
  }
  // The log is cleared at the start of a case, so it still holds the lines of the last one, whose
  // xps is the text "ten".
  EXPECT_TRUE(os::testing::logContains("\"xps\" is not a number"));
  // A leading N marks a new item and the digits give the count. Without digits the count is 0: "N"
  // is new with 0, "x" is not new with 0.
  const struct {
    const char* text;
    int count;
    bool isNew;
  } increments[] = {{"N3", 3, true}, {"12", 12, false}, {"N", 0, true}, {"x", 0, false}, {"0", 0, false}};
  for (const auto& c : increments) {
    // Starting from the opposite of the expected flag makes the check fail if countOfIncrement
    // leaves the flag unwritten.
    bool isNew = !c.isNew;
    EXPECT_EQ(TKLevelManager::countOfIncrement(c.text, &isNew), c.count) << c.text;
    EXPECT_EQ(isNew, c.isNew) << c.text;
  }
}

TEST_F(LevelTableTest, CountsAtTheEndsOfTheirRangeGiveTheirIncrementsOrNone) {
  TKLevelManager* levels = managerAt(5);
  levels->populateLevelUpInfo(R"({"1": {"siloItems": {"3_1_1": 1, "3_1_2": 2}},
                                  "2": {"siloItems": {"3_1_1": -2147483648, "3_1_2": 2147483647}}})",
                              1);
  EXPECT_EQ(incrementsText(levels->getStoreItemsInfoForLevel(2, "siloItems")), "3_1_2=2147483645");
}

TEST_F(LevelTableTest, TheLevelUpEntriesAndTheShopCountsOfALevel) {
  TKLevelManager* levels = managerAt(1);
  // The caller owns the returned map; adopt takes over that reference, so it is given back when
  // entries goes out of scope.
  KWRef<KWMap> entries = KWRef<KWMap>::adopt(levels->getUnlockedDtoItemsForLevelR(2));
  ASSERT_TRUE(entries);
  std::string seen;
  for (const KWMap::Entry& entry : *entries) {
    auto* info = static_cast<TKLevelUpCellInfo*>(entry.second);
    EXPECT_EQ(info->getMetaId(), entry.first);
    EXPECT_EQ(info->getDesc(), VGObject::getObjectForKey(entry.first.str())->getName());
    seen += entry.first + "=" + std::to_string(info->getCount()) + (info->isNew() ? "N " : " ");
  }
  // Both lists of level 2 end up in one map: 1_6_1 rises from 1 to 2, 1_7_2 is new with 1, 3_1_1
  // rises by 2 and 3_1_2 is new with 5.
  EXPECT_EQ(seen, "1_6_1=1 1_7_2=1N 3_1_1=2 3_1_2=5N ");
  // Level 1 has no unlock row, yet the result is an empty map and not null, so it can be
  // dereferenced here.
  EXPECT_EQ(KWRef<KWMap>::adopt(levels->getUnlockedDtoItemsForLevelR(1))->count(), 0);
  EXPECT_EQ(levels->getInfoObjFromCountMap("3", "9_9_9"), nullptr);
  EXPECT_EQ(levels->getInfoObjFromCountMap("", "3_1_1"), nullptr);

  // The shop counts: by item and by tab key (the maker 1_6_1 and the silo 1_7_2, a decoration).
  levels->updateBubbleCountOnShopForLevel(2);
  // A second call for the same level adds to the counts instead of setting them, which is why the
  // keys below stand at 2 and not 1.
  levels->updateBubbleCountOnShopForLevel(2);
  KWMap* counts = controller()->getNewItemCounts();
  const char* const keys[] = {"1_6_1", "maker", "1_7_2", "decoration"};
  for (const char* key : keys) EXPECT_EQ(counts->getIntValueForKey(key, 0), 2) << key;
  // Two items and their two tab keys make four; the goods of siloItems leave no count here.
  EXPECT_EQ(counts->count(), 4);
}

TEST_F(LevelTableTest, TheWallPostFillsItsTextsWithoutUsingThemAsFormats) {
  // Just the %d of the message gives way to the level. The other marks must come through as plain
  // text: used as a printf format, they would read arguments that nobody passed.
  const std::string texts = app.writeFile(
      "texts.json", R"({"LEVEL_UP_FACEBOOK_POST_MESSAGE":"Level %d%s%n","TREE_REVIVE_FACEBOOK_POST_FOOTER":"Play %s",)"
                    R"("LEVEL_UP_UI_TITLE":"Up %s"})");
  KWLocaleManager::sharedInstance()->configure(texts);
  managerAt(3)->postMessageOnFacebookWall();
  const javaside::JavaCall post = script().last("postMsgToFacebookWall");
  ASSERT_EQ(post.args.size(), 4u);
  // rfind from position 0 is a prefix test, so the rest of the footer is left unchecked.
  EXPECT_EQ(post.args[0].asString().rfind("Play ", 0), 0u);
  EXPECT_EQ(post.args[1].asString(), "Up %s");
  EXPECT_EQ(post.args[2].asString(), "Level 3%s%n");
  EXPECT_EQ(post.args[3].asString(), TKGameConstants::sharedGameConstants()->getFacebookIconsUrl() + "levelUp.png");
  // The locale manager is shared, so this test's texts are dropped before another test can read
  // them.
  KWLocaleManager::purgeSharedInstance();
}

}  // namespace
}  // namespace leveltest
