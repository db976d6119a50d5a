// The social quest watcher: the snapshot before a visit takes the watched achievements in
// progress (or not started but in the catalogue), and after the return the 1 s tick shows one
// banner per achievement completed meanwhile, each after the last left the HUD, drops the rest
// and then unschedules itself.
#include <gtest/gtest.h>

#include <string>

#include "Classes/GameState/TKGameState.h"
#include "Classes/Social/TKSocialQuestManager.h"
#include "QuestFixture.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"

namespace questtest {
namespace {

// Drives the shared quest watcher through a visit to a neighbour, without a real visit or server.
// Each test that takes a snapshot first loads saved progress into the own quest manager, then
// loads new progress as if time had passed, schedules the tick by hand and moves the app clock.
// The order matters: the snapshot fixes which keys can be announced, so progress loaded before it
// and after it means different things. The checks read the keys left in the snapshot, the banner
// count and whether the tick is still scheduled.
class SocialQuestWatcherTest : public QuestTest {
 protected:
  void addConfigurationRows(farmtest::CatalogueBuilder& b) override {
    QuestTest::addConfigurationRows(b);
    // Two of the watched keys; "2_3_21" is not in this catalogue.
    b.sql("INSERT INTO store2cat3items (_id, _name, description, type, sub_type, count, item_key, reward_xp,"
          " reward_currency, reward_items, unlock_level, sorting_order, stage_timer, min_version, max_version) VALUES"
          " (16, 'Visitor', 'Visit _', 14, 1, '1,1|2,2|3,3', '', '', '1,2,5', '', 1, 9, NULL, 1, -1),"
          " (18, 'Helper', 'Help _', 14, 1, '1,1|2,2|3,3', '', '', '1,2,5', '', 1, 10, NULL, 1, -1)");
  }
  TKQuestManager* own() { return TKGameState::sharedGameState()->getQuestManager(); }
  // Saved progress of the own achievements, "key:status" each.
  void saved(std::initializer_list<std::pair<const char*, int>> entries) {
    std::string json = "[";
    // The comma test looks at the length: only "[" has length 1, so the first entry gets no comma
    // and each later one does. An empty list gives "[]".
    for (const auto& e : entries)
      json += std::string(json.size() > 1 ? "," : "") + R"({"cid": ")" + e.first + R"(", "meta_id": ")" + e.first +
              R"(", "status": )" + std::to_string(e.second) + R"(, "count": 0, "stage": 1})";
    // A failed ASSERT in a helper leaves only the helper, so the test body goes on after it.
    ASSERT_TRUE(own()->loadFromServer(array(json + "]").get()));
  }
  static std::string keys(KWMap* snapshot) {
    // Keeps "no snapshot was ever taken" apart from "a snapshot with nothing left", which comes
    // out as an empty string.
    if (!snapshot) return "(null)";
    std::string out;
    for (const auto& entry : *snapshot) out += (out.empty() ? "" : " ") + std::string(entry.first);
    return out;
  }
  bool ticking() const {
    return engine::Director::getInstance()->getScheduler()->isScheduled(
        ENGINE_SCHEDULE_SEL(TKSocialQuestManager::checkAndShowAcheivementNotification), watcher());
  }
  static TKSocialQuestManager* watcher() { return TKGameState::sharedGameState()->getSocialQuestManager(); }
  void startTicking() {
    engine::Director::getInstance()->getScheduler()->scheduleSelector(
        ENGINE_SCHEDULE_SEL(TKSocialQuestManager::checkAndShowAcheivementNotification), watcher(), 1.0f, false);
  }
};

TEST_F(SocialQuestWatcherTest, TheSnapshotTakesWhatIsInProgressOrNotStartedYet) {
  ASSERT_NE(own(), nullptr);
  ASSERT_NE(watcher(), nullptr);
  // Has to be read before the loop, since the first initializeMapBeforeNeighbourVisit() call ends
  // the null state.
  EXPECT_EQ(keys(watcher()->getSnapshot()), "(null)");
  struct Case {
    const char* name;
    std::initializer_list<std::pair<const char*, int>> saved;
    const char* snapshot;
  };
  const Case cases[] = {
      {"in progress, and not started but in the catalogue", {{"2_3_16", 1}}, "2_3_16 2_3_18"},
      {"claimable before the visit", {{"2_3_16", 2}, {"2_3_18", 1}}, "2_3_18"},
      {"all claimed", {{"2_3_16", 3}, {"2_3_18", 3}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    saved(c.saved);
    // All cases use the same watcher, so this also shows that each call starts over: the "2_3_18"
    // of the second case is gone in the third.
    watcher()->initializeMapBeforeNeighbourVisit();
    EXPECT_EQ(keys(watcher()->getSnapshot()), c.snapshot) << "2_3_21 has no model and no catalogue row";
  }
}

TEST_F(SocialQuestWatcherTest, CompletedDuringTheVisitShowOneBannerAtATimeThenTheTickStops) {
  // "2_3_4" is in progress too but must not reach the snapshot, because being in progress is not
  // enough for a key that is not watched.
  saved({{"2_3_16", 1}, {"2_3_18", 1}, {"2_3_4", 1}});
  watcher()->initializeMapBeforeNeighbourVisit();
  EXPECT_EQ(keys(watcher()->getSnapshot()), "2_3_16 2_3_18");
  // Back home: both completed meanwhile.
  saved({{"2_3_16", 2}, {"2_3_18", 2}});
  startTicking();
  // Slightly more than the 1 s interval, so exactly one tick has run. The later steps of 1.0 s
  // keep that margin: checks fall at 2.05, 3.05 and 4.05 s, one more tick each.
  app.advanceSeconds(1.05);
  EXPECT_EQ(banners(), 1);
  EXPECT_EQ(keys(watcher()->getSnapshot()), "2_3_18");
  // The second waits while the first is on the HUD.
  app.advanceSeconds(1.0);
  EXPECT_EQ(keys(watcher()->getSnapshot()), "2_3_18");
  app.advanceSeconds(1.0);
  EXPECT_EQ(keys(watcher()->getSnapshot()), "");
  EXPECT_EQ(banners(), 1) << "the second banner, after the first left";
  // The tick that takes the last key does not stop the timer; the next one finds the snapshot
  // empty and unschedules, at about 4 s.
  EXPECT_TRUE(ticking());
  app.advanceSeconds(1.0);
  EXPECT_FALSE(ticking());
}

TEST_F(SocialQuestWatcherTest, StillInProgressIsDroppedAndNeverShownLater) {
  saved({{"2_3_16", 1}, {"2_3_18", 1}});
  watcher()->initializeMapBeforeNeighbourVisit();
  saved({{"2_3_18", 2}});  // 2_3_16 still in progress
  startTicking();
  app.advanceSeconds(1.05);
  EXPECT_EQ(banners(), 1);
  EXPECT_EQ(keys(watcher()->getSnapshot()), "") << "the first tick dropped 2_3_16";
  // Completing it now comes too late, because its key has already left the snapshot and the tick
  // compares nothing else.
  saved({{"2_3_16", 2}});
  app.advanceSeconds(3.0);
  EXPECT_FALSE(ticking());
  EXPECT_EQ(banners(), 0);

}

TEST_F(SocialQuestWatcherTest, WithoutASnapshotTheFirstTickStopsTheTimer) {
  engine::RefPtr<TKSocialQuestManager> fresh = engine::RefPtr<TKSocialQuestManager>::adopt(new TKSocialQuestManager());
  engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
  // The ticking() helper asks about the shared watcher, so this separate manager needs its own
  // selector and target pair for the check.
  const auto tick = ENGINE_SCHEDULE_SEL(TKSocialQuestManager::checkAndShowAcheivementNotification);
  scheduler->scheduleSelector(tick, fresh.get(), 1.0f, false);
  app.advanceSeconds(1.05);
  EXPECT_FALSE(scheduler->isScheduled(tick, fresh.get()));
  EXPECT_EQ(banners(), 0);
}

}  // namespace
}  // namespace questtest
