// The achievement manager: the ordered list and the action index, counting actions into stages
// with the banner, claims paid in one posting bracket, timed runs and their timer, and loading.
#include <gtest/gtest.h>

#include <string>

#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "Classes/Storage/TKInventoryManager.h"
#include "Classes/UI/Quests/TKAchievementCompletePopUp.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "QuestFixture.h"
#include "platform/engine/LabelTTF.h"

namespace questtest {
namespace {

// Takes achievements from catalogue rows through counted actions to claimed rewards. An action
// finds its rows through an index by action code, raises the count in the row's model and, at the
// stage's target, makes it claimable and shows a banner; a claim pays and moves to the next stage.
// Progress is written as status/stage/count, where status 1 is running, 2 claimable, 3 finished
// and 4 a timed run that waits to restart. The tests compare that text with the model and with the
// pending change, and move the clocks by hand for timed runs and banners.
class QuestManagerTest : public QuestTest {
 protected:
  std::string order() const {
    std::string out;
    KWArray* rows = quests->getOrderedVGItems();
    for (int i = 0; rows && i < rows->count(); ++i)
      out += (out.empty() ? "" : " ") + static_cast<TKVGQuestItem*>(rows->getValueAtIndex(i))->getKey();
    return out;
  }
  // The pending change of the achievement, as "status/stage/count", or "none".
  static std::string pendingChange(const char* key) {
    // The cast gives null when the section does not exist yet, which ends as "none". The defaults
    // of -1 below make a field missing from the change visible in the text.
    auto* list = dynamic_cast<KWArray*>(TKDeltaManager::sharedDeltaManager()->getPutMap()->getValueForKey("achievements"));
    for (int i = 0; list && i < list->count(); ++i) {
      auto* change = static_cast<KWMap*>(list->getValueAtIndex(i));
      if (change->getStringValueForKey("meta_id", "") != key) continue;
      return std::to_string(change->getIntValueForKey("status", -1)) + "/" +
             std::to_string(change->getIntValueForKey("stage", -1)) + "/" +
             std::to_string(change->getIntValueForKey("count", -1));
    }
    return "none";
  }
};

TEST_F(QuestManagerTest, TheListKeepsThisBuildsRowsInSortingOrderAndIndexesTheUnlockedOnes) {
  EXPECT_EQ(order(), "2_3_2 2_3_3 2_3_1 2_3_4 2_3_5");
  // Five listed rows have three stages each; the row still locked by level counts too.
  EXPECT_EQ(quests->getTotalStagesCount(), 15);
  EXPECT_EQ(quests->getQuestsStatusString(), "0 / 15");
  // At level 1 only Planter is indexed for planting. The locked row joins at level 3, and the
  // second append must not add it again, or one action would count twice.
  EXPECT_EQ(quests->getIndexedItemsForAction(kQuestActionPlantCrop)->count(), 1);
  user->setLevel(3);
  quests->appendQuestItemsUptoCurrentLevel();
  quests->appendQuestItemsUptoCurrentLevel();
  EXPECT_EQ(quests->getIndexedItemsForAction(kQuestActionPlantCrop)->count(), 2) << "each row once";
  quests->performQuestAction(kQuestActionPlantCrop, "3_1_1", 1);
  // The same single plant is below Planter's first target of 2 but meets the other row's target of
  // 1.
  EXPECT_EQ(progress(kPlanter), "1/1/1");
  EXPECT_EQ(progress(kLocked), "2/1/1");
}

TEST_F(QuestManagerTest, ActionsCountIntoTheRowsOfTheirCodeThatTakeTheirKey) {
  struct Case {
    const char* what;
    int action;
    const char* key;
    int amount;
    const char* row;
    const char* after;  // "status/stage/count"
    // The amount 5 also passes stage 2's target of 4, yet only stage 1 completes, because the next
    // stage begins with a claim.
    int banners;
  } cases[] = {
      {"any key, below the target", kQuestActionPlantCrop, "3_1_2", 1, kPlanter, "1/1/1", 0},
      {"any key, to the target", kQuestActionPlantCrop, "3_1_2", 2, kPlanter, "2/1/2", 1},
      {"past the target: completed once", kQuestActionPlantCrop, "3_1_2", 5, kPlanter, "2/1/5", 1},
      {"its own key", kQuestActionHarvestCrop, "3_1_1", 1, kWheat, "1/1/1", 0},
      {"another key", kQuestActionHarvestCrop, "3_1_2", 1, kWheat, "none", 0},
      {"no item", kQuestActionShipOrder, TKQuestManager::kNoItemKey, 1, kShipper, "2/1/1", 1},
      {"a code without rows", kQuestActionOpenExpansion, TKQuestManager::kNoItemKey, 1, kShipper, "none", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new manager drops the progress of the case before. It has no rows until they are
    // populated. The HUD is shared by all cases, so each one ends by letting its banner run out.
    quests = engine::RefPtr<TKQuestManager>::adopt(new TKQuestManager());
    quests->populateSortedVGItems();
    quests->performQuestAction(c.action, c.key, c.amount);
    EXPECT_EQ(progress(c.row), c.after);
    EXPECT_EQ(banners(), c.banners);
    EXPECT_EQ(quests->getCompletedAchievementsCount(), c.banners);
    app.advanceSeconds(1.3);
    EXPECT_EQ(banners(), 0);
  }
}

TEST_F(QuestManagerTest, TheBannerShowsTheStageForOneSecondThenShrinksAway) {
  quests->performQuestAction(kQuestActionShipOrder, TKQuestManager::kNoItemKey, 1);
  auto* banner = dynamic_cast<TKAchievementCompletePopUp*>(hud->getChildByTag(kPopUpTagAchievementBanner));
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->getZOrder(), kZOrderAchievementBanner);
  ASSERT_NE(banner->achievementNameLabel, nullptr);
  EXPECT_EQ(std::string(banner->achievementNameLabel->getString()), "Shipper 1");
  EXPECT_EQ(std::string(banner->achievementStatusLabel->getString()), "ACHIEVEMENT_COMPLETE");
  // At 1.1 s the one-second hold is over and the banner is shrinking but still attached; by 1.3 s
  // it is gone.
  app.advanceSeconds(1.1);
  ASSERT_EQ(hud->getChildByTag(kPopUpTagAchievementBanner), banner);
  EXPECT_LT(banner->getScale(), 1.0f);
  app.advanceSeconds(0.2);
  EXPECT_EQ(hud->getChildByTag(kPopUpTagAchievementBanner), nullptr);
  // The index counts from 0 in display order, where Shipper comes after Wheat.
  EXPECT_EQ(quests->getFirstClaimableQuestIndex(), 1);
}

TEST_F(QuestManagerTest, AClaimPaysTheStageInOnePostAndASurplusIsClaimableAgain) {
  quests->performQuestAction(kQuestActionPlantCrop, "3_1_1", 5);  // stage 1 (2) done; stage 2 needs 4
  TKQuestModel* model = quests->getModelForKey(kPlanter);
  // Clearing the change set means that the pending change read below can only come from the claim.
  TKDeltaManager::sharedDeltaManager()->resetDelta();
  // The first banner has to leave before the claim, so that the one counted afterwards is stage
  // 2's.
  app.advanceSeconds(1.3);
  const int32_t coins = user->getCoins();
  quests->claimRewardsOfQuest(model, engine::Point(100, 100));
  EXPECT_EQ(user->getCoins(), coins + 50);
  EXPECT_EQ(user->getExperience(), 9u) << "5 and the stage's 4";
  EXPECT_EQ(TKGameState::sharedGameState()->getInventoryManager()->getInventoryCountForItem("1_7_1"), 1);
  // The count runs on across stages instead of starting again: 5 already covers stage 2's target
  // of 4.
  EXPECT_EQ(progress(kPlanter), "2/2/5") << "the surplus already reaches stage 2";
  EXPECT_EQ(banners(), 1);
  // The user record and the achievement go out together in the next post.
  EXPECT_TRUE(user->getIsUserChanged());
  EXPECT_EQ(pendingChange(kPlanter), "2/2/5");

  app.advanceSeconds(1.3);
  quests->claimRewardsOfQuest(model, engine::Point(100, 100));
  // Stage 3 needs 6, so with a count of 5 the model is running again and one more plant completes
  // it.
  EXPECT_EQ(progress(kPlanter), "1/3/5");
  EXPECT_EQ(pendingChange(kPlanter), "1/3/5");
  quests->performQuestAction(kQuestActionPlantCrop, "3_1_1", 1);
  quests->claimRewardsOfQuest(model, engine::Point(100, 100));
  EXPECT_EQ(progress(kPlanter), "3/3/6");
  quests->performQuestAction(kQuestActionPlantCrop, "3_1_1", 4);
  EXPECT_EQ(progress(kPlanter), "3/3/6") << "finished achievements count no more";
  app.advanceSeconds(0.3);
  // Only the quest payments are kept, in stage order. Stage 2 pays 3 in another currency than the
  // 50 and 70 of the other stages, and its record has a different form.
  std::vector<std::string> paid;
  for (const std::string& record : currencyRecords)
    if (record.find("QUEST") != std::string::npos) paid.push_back(record);
  EXPECT_EQ(paid, (std::vector<std::string>{"50 QUESTREWARDS", "3 QUESTREWARDS:2_3_1:2", "70 QUESTREWARDS"}));
  EXPECT_EQ(quests->getCompletedAchievementsCount(), 3);

  // Nothing pays twice: the model has moved on, and a model the manager does not hold pays nothing.
  const int32_t after = user->getCoins();
  quests->claimRewardsOfQuest(model, engine::Point(0, 0));
  KWRef<TKQuestModel> stranger = KWMakeRef<TKQuestModel>(kShipper);
  stranger->updateStatus(kQuestStatusClaimable);
  quests->claimRewardsOfQuest(stranger.get(), engine::Point(0, 0));
  EXPECT_EQ(user->getCoins(), after);
}

TEST_F(QuestManagerTest, AWaitingTimedRowRestartsWithTheActionsAmountWithoutCompleting) {
  // Status 4 is a run that waits, so no time window is open and the timer stays off.
  ASSERT_TRUE(quests->loadFromServer(
      array(R"([{"cid": "2_3_4", "meta_id": "2_3_4", "status": 4, "count": 0, "started_at": 1690000000}])").get()));
  EXPECT_FALSE(quests->isTimerRunning());
  quests->performQuestAction(kQuestActionCollectAnimalProduct, "3_3_1", 6);  // the target is 6
  // The restarting action opens the run with its amount but cannot complete it, even at the
  // target. The start is the present server time, not the saved one, and the next action takes the
  // count to 7 and completes the stage.
  EXPECT_EQ(progress(kRush), "1/1/6");
  EXPECT_EQ(quests->getModelForKey(kRush)->getQuestStartTime(), kStart);
  EXPECT_EQ(banners(), 0);
  EXPECT_TRUE(quests->isTimerRunning());
  quests->performQuestAction(kQuestActionCollectAnimalProduct, "3_3_1", 1);
  EXPECT_EQ(progress(kRush), "2/1/7");
  quests->performQuestAction(kQuestActionCollectAnimalProduct, "3_3_1", 1);
  EXPECT_EQ(progress(kRush), "2/1/7") << "a claimable timed row counts nothing";
}

TEST_F(QuestManagerTest, TheWindowTimerRearmsForTheSmallestRemainingTimeAndStopsWithNone) {
  // The clock is moved before loading because the remaining time is taken from it: a window of 60
  // minutes begun 10 minutes ago leaves 50.
  at(kStart + 10 * 60);
  ASSERT_TRUE(quests->loadFromServer(array(R"([{"cid": "2_3_4", "meta_id": "2_3_4", "status": 1, "count": 2,)"
                                           R"( "started_at": 1700000000, "time_slots": [{"key": 0, "value": 2}]}])")
                                         .get()));
  EXPECT_TRUE(quests->isTimerRunning());
  EXPECT_FLOAT_EQ(quests->getArmedSeconds(), 50 * 60);
  // One minute past the window, the callback is called directly instead of waiting for the
  // engine's timer.
  at(kStart + 61 * 60);
  quests->checkAndRunScheduler(0);  // the timer fires: the window empties and the run waits
  EXPECT_EQ(progress(kRush), "4/1/0");
  EXPECT_FALSE(quests->isTimerRunning());

  // With no run open the timer is armed for the idle interval, and its next firing stops it.
  quests->runTimerSchedule();
  EXPECT_FLOAT_EQ(quests->getArmedSeconds(), TKQuestManager::kIdleTimerSeconds);
  quests->checkAndRunScheduler(0);
  EXPECT_FALSE(quests->isTimerRunning());
}

TEST_F(QuestManagerTest, OneBadSavedEntryLeavesTheRestLoaded) {
  // Of the five entries, the 7 is no map, the third has no meta_id, and 2_3_6 is a row left out of
  // the list. Positions in the log count from 0.
  ASSERT_TRUE(quests->loadFromServer(array(
      R"([{"cid": "2_3_1", "meta_id": "2_3_1", "status": 2, "stage": 2, "count": 4}, 7, {"cid": "x", "status": 1},)"
      R"( {"cid": "2_3_6", "meta_id": "2_3_6", "status": 1, "stage": 2}, {"cid": "2_3_3", "meta_id": "2_3_3",)"
      R"( "status": 3, "stage": 3, "count": 3}])")
                                         .get()));
  EXPECT_EQ(progress(kPlanter), "2/2/4");
  EXPECT_EQ(progress(kShipper), "3/3/3");
  EXPECT_EQ(progress(kBadTimer), "none");
  // Planter counts 2 stages, the claimed first and the claimable second, and the finished Shipper
  // counts 3.
  EXPECT_EQ(quests->getCompletedAchievementsCount(), 5);
  EXPECT_EQ(quests->getQuestsStatusString(), "5 / 15");
  EXPECT_EQ(quests->getFirstClaimableQuestIndex(), 2);
  EXPECT_TRUE(os::testing::logContains("saved achievement 1 cannot be read")) << os::testing::logText();
  EXPECT_TRUE(os::testing::logContains("saved achievement 3 cannot be read"));
  EXPECT_FALSE(quests->loadFromServer(nullptr));
}

TEST_F(QuestManagerTest, AResetStreakSetsTheFirstRowsCountToZero) {
  quests->performQuestAction(kQuestActionShipOrder, TKQuestManager::kNoItemKey, 1);
  quests->checkQuestAction(kQuestActionHarvestCrop, "3_1_1", 1);
  EXPECT_EQ(progress(kWheat), "1/1/1");
  // checkQuestAction sets the count instead of adding to it, so repeating it with 1 changes
  // nothing.
  quests->checkQuestAction(kQuestActionHarvestCrop, "3_1_1", 1);
  EXPECT_EQ(progress(kWheat), "1/1/1") << "an absolute count";
  quests->resetQuestState(kQuestActionShipOrder);
  // Only the count is reset; the stage already reached stays claimable.
  EXPECT_EQ(progress(kShipper), "2/1/0");
  // A code without rows must be accepted and do nothing.
  quests->resetQuestState(kQuestActionOpenExpansion);
}

}  // namespace
}  // namespace questtest
