// Experience and level-up: booking gains across the table's levels, the tasks of each level
// reached (rewards, goods, the analytics event), the experience stars, and the build shop's
// new-item counts, tab flags and shop-button bubble.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Classes/TKControlLayer/TKBezierEffectControlLayer.h"
#include "Classes/UI/ShopUI/TKShopScene.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "LevelFixture.h"
#include "platform/engine/LabelTTF.h"

namespace leveltest {
namespace {

// Drives the level controller on a scripted platform and checks what a gain changes: the user's
// level and experience, the currency records, the stored goods, the analytics events and the HUD.
// updateUserExperience books synchronously, while currency records and star flights need the app's
// clock stepped before they can be checked. The shop tests work through the controller's own map
// of new-item counts: updateShopCountAndFlags turns it into tab counts, flags and the bubble, and
// resetBubbleCountForTab takes a tab out again.
class LevelUpTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    // The descriptor ()F is JNI's for a method that takes nothing and returns a float, hence the
    // answer 1.0f rather than a double or a string.
    answer("com/vrl/kitewing/modules/UtilHelper", "getAppVersion", "()F", 1.0f);
  }
  // Counts occurrences by name, so a gain that crosses two levels shows as 2 and other events do
  // not disturb the number.
  int levelUpEvents() {
    const std::vector<std::string> ids = events();
    return static_cast<int>(std::count(ids.begin(), ids.end(), TKLevelController::kLevelUpEvent));
  }
};

// Experience is kept relative to the current level: reaching a level subtracts the requirement of
// the one left behind. For "two levels", 5 + 32 = 37; level 1 takes 10 and leaves 27, level 2
// takes 20 and leaves 7 at level 3. The top level subtracts nothing, so 10 + 500 stays 510, and
// the 60 left after level 4's 40 is kept whole.
TEST_F(LevelUpTest, GainsAreBookedAcrossAsManyLevelsAsTheTableAllows) {
  struct Case {
    const char* what;
    int level;
    uint64_t xp;
    int64_t gain;
    int levelAfter;
    uint64_t xpAfter;
    int levelUps;
  } cases[] = {
      {"within the level", 1, 5, 3, 1, 8, 0},
      {"exactly to the requirement", 1, 5, 5, 2, 0, 1},
      {"two levels", 1, 5, 32, 3, 7, 2},
      {"at the top level", 5, 10, 500, 5, 510, 0},
      {"to the top with more than its requirement", 4, 0, 100, 5, 60, 1},
      {"nothing gained", 2, 4, 0, 2, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Recorded calls would otherwise add up over the rows, and levelUpEvents() is compared with
    // the number for this row's gain.
    script().clearCalls();
    TKLevelManager::purgeSharedInstance();
    user->setLevel(c.level);
    user->setExperience(c.xp);
    controller()->updateUserExperience(c.gain);
    EXPECT_EQ(user->getLevel(), c.levelAfter);
    EXPECT_EQ(user->getExperience(), c.xpAfter);
    EXPECT_EQ(levelUpEvents(), c.levelUps);
  }
}

// Level 1 has no "xps" here, so there is nothing to compare the total with. 5 + 40 = 45 is booked
// in full, and the 20 that level 2 asks for is not used in its place.
TEST_F(LevelUpTest, AGainWithoutARequirementIsBookedAndTheLevelStays) {
  writeTable(R"({"1": {"coins": 5}, "2": {"xps": 20}})");
  user->setLevel(1);
  user->setExperience(5);
  controller()->updateUserExperience(40);
  EXPECT_EQ(user->getLevel(), 1);
  EXPECT_EQ(user->getExperience(), 45u);
  EXPECT_EQ(levelUpEvents(), 0);
}

TEST_F(LevelUpTest, EachLevelReachedPaysItsRewardsAndStoresItsGoods) {
  user->setLevel(1);
  user->setExperience(5);
  // The balances are read before the gain, so the later checks hold whatever the fixture's user
  // starts with: 40 + 20 coins and 2 + 1 gems on top.
  const int32_t coins = user->getCoins(), gems = user->getBucks();
  controller()->updateUserExperience(32);  // levels 2 (40 coins, 2 gems) and 3 (20 coins, 1 gem)
  EXPECT_EQ(user->getLevel(), 3);
  EXPECT_EQ(user->getExperience(), 7u);
  app.advanceSeconds(0.2);  // the records are delivered on the next frames
  // The order matters in this comparison: coins before gems within a level, and the lower level
  // before the higher one.
  EXPECT_EQ(currencyRecords,
            (std::vector<std::string>{"40 LEVELUPREWARDS", "2 LEVELUPREWARDS", "20 LEVELUPREWARDS", "1 LEVELUPREWARDS"}));
  EXPECT_EQ(user->getCoins(), coins + 60);
  EXPECT_EQ(user->getBucks(), gems + 3);
  EXPECT_EQ(levelUpEvents(), 2);
  // Level 2's goods: "2" more wheat for the barn and "N5" of the silo's good; level 3 adds none.
  EXPECT_EQ(storage()->getCountForKey(storagetest::kBarnGood), 2);
  EXPECT_EQ(storage()->getCountForKey(storagetest::kSiloGood), 5);

  // Drops the four records of the first gain, so that an empty list below speaks for level 4
  // alone.
  currencyRecords.clear();
  // 7 left over plus 23 makes 30, which is enough to leave level 3.
  controller()->updateUserExperience(23);  // level 4: no coins, no gems
  EXPECT_EQ(user->getLevel(), 4);
  // The same wait as before: without it the list would be empty simply because nothing had been
  // delivered yet.
  app.advanceSeconds(0.2);
  EXPECT_TRUE(currencyRecords.empty());
}

TEST_F(LevelUpTest, OnlyCountedGoodsOfTheCatalogueGoIntoStorage) {
  KWRef<KWMap> list = KWMakeRef<KWMap>();
  // Pairs of goods key and increment. A leading N is skipped when the number is read, "0" leaves
  // the count at 0, and the last two rows offer a key outside the catalogue and an empty one.
  const char* const increments[][2] = {{"3_1_1", "N5"}, {"3_1_2", "2"}, {"3_1_4", "0"}, {"9_9_9", "3"}, {"", "4"}};
  for (const auto& entry : increments) list->setKeyValue(entry[0], KWMakeRef<KWString>(entry[1]).get());
  controller()->insertItemToInventory(list.get());
  EXPECT_EQ(storage()->getCountForKey("3_1_1"), 5);
  EXPECT_EQ(storage()->getCountForKey("3_1_2"), 2);
  EXPECT_EQ(storage()->getCountForKey("3_1_4"), 0);
  // -99 is the answer for a key that storage does not know, distinct from the 0 of a known good
  // with no stock.
  EXPECT_EQ(storage()->getCountForKey("9_9_9"), -99);
}

TEST_F(LevelUpTest, StarsFlyFromThePointToTheExperienceBarForPointSevenSeconds) {
  user->setLevel(1);
  user->setExperience(5);
  // 5 + 3 = 8 stays below level 1's requirement of 10, so no level-up mixes with the star
  // animation.
  controller()->updateExperienceLevel(3, engine::Point(300, 300));
  EXPECT_EQ(user->getExperience(), 8u) << "booked at once; the stars only bring the HUD up to date";
  engine::Node* container = hud->getContainerNode();
  ASSERT_NE(container->getChildByTag(TKBezierEffectControlLayer::kIconTag), nullptr);
  // The whole run takes 0.5 + 0.5 + 0.7 = 1.7 s. At 1.6 s the icon must still be there, and the
  // next 0.2 s carry the clock to 1.8 s, past the end.
  app.advanceSeconds(1.6);  // waits 0.5 s, grows for 0.5 s, then flies 0.7 s
  EXPECT_NE(container->getChildByTag(TKBezierEffectControlLayer::kIconTag), nullptr);
  app.advanceSeconds(0.2);
  EXPECT_EQ(container->getChildByTag(TKBezierEffectControlLayer::kIconTag), nullptr);
  EXPECT_EQ(std::string(hud->experienceLabel->getString()), "8/10");

  // Plays the animation without the booking step; had it booked its 4 as well, the experience
  // would read 12.
  controller()->playAinmationOnUpdateExperience(4, engine::Point(0, 0), 1, 8);
  EXPECT_EQ(user->getExperience(), 8u) << "the stars alone book nothing";
  EXPECT_NE(container->getChildByTag(TKBezierEffectControlLayer::kIconTag), nullptr);
}

TEST_F(LevelUpTest, TheShopCountsFollowTheNewItemCountsAndTheirFlags) {
  // The map belongs to the controller and is changed in place: the entries set here are what
  // updateShopCountAndFlags reads, and the resets below empty this same map.
  KWMap* counts = controller()->getNewItemCounts();
  counts->setKeyValue("animal", KWMakeRef<KWInt>(3).get());
  counts->setKeyValue("decoration", KWMakeRef<KWInt>(2).get());
  controller()->updateShopCountAndFlags();
  // The bubble shows 3 and not 3 + 2 = 5: decorations raise their tab's flag but add no number,
  // which is also why the tab map has an entry for "4" and none for "1".
  EXPECT_EQ(std::string(hud->countBubbleLabel->getString()), "3");
  EXPECT_TRUE(hud->countBubbleLabel->isVisible());
  KWMap* tabs = controller()->findShopTabCounts();
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->getIntValueForKey("4", 0), 3);
  EXPECT_EQ(tabs->getValueForKey("1"), nullptr);
  EXPECT_EQ(tabs->count(), 1);
  EXPECT_TRUE(controller()->toShowCountForTab(kGShopsCategoryAnimal));
  EXPECT_TRUE(controller()->toShowCountForTab(kGShopsCategoryDecoration));
  EXPECT_FALSE(controller()->toShowCountForTab(kGShopsCategoryMaker));

  // Tabs are reset one at a time because the tab map survives until the last raised flag is down;
  // after that findShopTabCounts returns null, so callers have to check it.
  controller()->resetBubbleCountForTab(kGShopsCategoryAnimal);
  EXPECT_NE(controller()->findShopTabCounts(), nullptr) << "the decorations flag is still up";
  controller()->resetBubbleCountForTab(kGShopsCategoryDecoration);
  EXPECT_EQ(controller()->findShopTabCounts(), nullptr);
  EXPECT_EQ(counts->count(), 0);
  // An update with no new items brings the tab map back but hides the bubble, so a map that exists
  // does not mean there is something to show.
  controller()->updateShopCountAndFlags();
  EXPECT_NE(controller()->findShopTabCounts(), nullptr);
  EXPECT_FALSE(hud->countBubbleLabel->isVisible());
}

// The key ties a shop tab to the object types counted under it. For tab 4, type 5 maps to "animal"
// and marks the tab as updated, while type 8 belongs to "tree" and must not. Tab 7 has the empty
// key and counts no type.
TEST_F(LevelUpTest, TabKeysAndTheTypesTheyCount) {
  struct Case {
    int category;
    const char* key;
    int counted;
    int other;
  } cases[] = {{1, "decoration", 27, 4}, {2, "container", 4, 3}, {3, "container", 1, 5},
               {4, "animal", 5, 8},      {5, "tree", 8, 2},       {6, "maker", 2, 1},
               {7, "", 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.category);
    EXPECT_EQ(TKLevelController::getStringKeyForTab(c.category), c.key);
    // A counted value of 0 marks the tab without a type of its own, so there is no type-to-key
    // mapping to check for it.
    if (c.counted) {
      EXPECT_EQ(TKLevelController::getStringKeyForType(c.counted), c.key);
    }
    EXPECT_EQ(TKLevelController::isUpdatedTab(c.category, c.counted), c.counted != 0);
    EXPECT_FALSE(TKLevelController::isUpdatedTab(c.category, c.other));
  }
  // Raised through tab 2 and read through tab 3: the flag is stored under the tab's key, not its
  // number. Tab 9 is outside the table and reads as false.
  controller()->updateCountFlagForTab(2, true);
  EXPECT_TRUE(controller()->toShowCountForTab(3)) << "tabs 2 and 3 share the container flag";
  EXPECT_FALSE(controller()->toShowCountForTab(9));
}

}  // namespace
}  // namespace leveltest
