// The per-user state: the load of "user_info" with its defaults, the change map against a
// fixture, and which operations mark the state for the next post.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWClassId.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/GameState/TKUserState.h"
#include "platform/os/os.h"

namespace {

// Loads TKUserState from parsed JSON, runs single operations on it, and reads the result through
// the getters, the change map and the changed flag. The flag ties the tests together: a load
// leaves it clear, while some operations set it. Where earlier calls have set it, a test clears it
// with setStatsFlag(false) first, so that the check speaks for the last step alone. Each test
// builds its own state; the log capture is what they share, started in SetUp and reset in
// TearDown.
KWRef<KWMap> parse(const std::string& json) { return KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(json)); }

// The values all differ, so a key read into the wrong field shows up in the change map. Both
// social times need more than 32 bits.
const char kUserInfo[] = R"({"rated": 1, "rate_count": 4, "train_points": 250, "last_liked_time": 1700000001,
  "server_vouchers": 12, "rate_popup_count": 2, "message_id": "m9", "message_counter": 3,
  "maxpurchasedgems": 100, "maxpurchasedcoins": 5000, "last_free_ad_usage": 1700000002,
  "last_login_bonus_time": 1700000003, "last_followed_time": 1700000004,
  "social_msgs_ts": 1700000000123, "social_update_ts": 1700000000456,
  "newspaper_ad_last_spawn_time": 1700000005})";

// The change map of that state: the same keys, and "cid" 1.
const char kChangeMap[] = R"({"cid": 1, "rated": 1, "rate_count": 4, "train_points": 250,
  "last_liked_time": 1700000001, "server_vouchers": 12, "message_id": "m9", "rate_popup_count": 2,
  "social_msgs_ts": 1700000000123, "message_counter": 3, "maxpurchasedgems": 100,
  "maxpurchasedcoins": 5000, "last_free_ad_usage": 1700000002, "last_followed_time": 1700000004,
  "last_login_bonus_time": 1700000003, "social_update_ts": 1700000000456,
  "newspaper_ad_last_spawn_time": 1700000005})";

// Walks the expected entries, so a missing key is named in the failure, and the final count
// catches keys that only the actual map has. An ASSERT here leaves this helper, not the test that
// called it.
void expectSameMap(KWMap* actual, KWMap* expected) {
  ASSERT_NE(actual, nullptr);
  for (const auto& entry : *expected) {
    KWObject* value = actual->getValueForKey(entry.first);
    ASSERT_NE(value, nullptr) << entry.first;
    // Only text against non-text is told apart. The parser and the state may box the same number
    // in different integer kinds, and that is no difference here.
    EXPECT_EQ(value->getCID() == kKWClassIdString, entry.second->getCID() == kKWClassIdString) << entry.first;
    EXPECT_EQ(value->toStr(), entry.second->toStr()) << entry.first;
  }
  EXPECT_EQ(actual->count(), expected->count());
}

class TKUserStateTest : public ::testing::Test {
 protected:
  // Started before the test body, because the load test looks for a line written during
  // loadFromServerMap.
  void SetUp() override { os::testing::captureLog(false); }
  void TearDown() override { os::testing::reset(); }
};

TEST_F(TKUserStateTest, LoadsUserInfoAndSendsItBack) {
  KWRef<TKUserState> state = KWMakeRef<TKUserState>();
  KWRef<KWMap> info = parse(kUserInfo);
  EXPECT_TRUE(state->loadFromServerMap(info.get()));
  // Values that have just come from the server are not marked as changes to send back.
  EXPECT_FALSE(state->isStatsChanged());
  EXPECT_TRUE(os::testing::logContains("Event Fired loaded newspaper_ad_last_spawn_time from server: 1700000005"));
  KWRef<KWMap> change = KWRef<KWMap>::adopt(state->getMapR());
  KWRef<KWMap> expected = parse(kChangeMap);
  expectSameMap(change.get(), expected.get());
}

TEST_F(TKUserStateTest, MissingKeysLoadTheirDefaults) {
  KWRef<TKUserState> fresh = KWMakeRef<TKUserState>();
  // A new state starts from its own initial count, which is separate from the 0 that a load falls
  // back to.
  EXPECT_EQ(fresh->getRateCount(), TKUserState::kInitialRateCount);
  EXPECT_EQ(fresh->getUserMessageId(), "0");

  KWRef<TKUserState> state = KWMakeRef<TKUserState>();
  // Puts in a value other than the default, so the "0" found after the load must have been written
  // by the load.
  state->updateUserMessageId("old");
  // The update above marked the state. Without clearing the flag, the check after the load would
  // prove nothing.
  state->setStatsFlag(false);
  KWRef<KWMap> empty = parse("{}");
  EXPECT_TRUE(state->loadFromServerMap(empty.get()));
  EXPECT_EQ(state->getUserMessageId(), "0");
  EXPECT_EQ(state->getRateCount(), 0);  // a loaded state counts from 0
  EXPECT_EQ(state->getTrainPoints(), 0u);
  EXPECT_EQ(state->getSocialtMsgTS(), 0u);
  EXPECT_FALSE(state->isStatsChanged());
  // A null map still counts as a successful load.
  EXPECT_TRUE(state->loadFromServerMap(nullptr));
}

// A count from 0 to just below the limit goes up by one, and anything else starts again at 0. With
// a limit of 5, 4 becomes 5 and 0 becomes 1, while 5, 7 and -3 all become 0.
TEST_F(TKUserStateTest, RateCountClimbsToTheLimitThenStartsAgain) {
  struct Case {
    int32_t count;
    int32_t limit;
    int32_t after;
  } cases[] = {{4, 5, 5}, {5, 5, 0}, {7, 5, 0}, {-3, 5, 0}, {0, 5, 1}, {10000, 5, 0}};
  for (const Case& c : cases) {
    KWRef<TKUserState> state = KWMakeRef<TKUserState>();
    state->setRateCount(c.count);
    // Setting the count directly does not mark the state; incRateCount does, even when it goes
    // back to 0.
    EXPECT_FALSE(state->isStatsChanged());
    state->incRateCount(c.limit);
    EXPECT_EQ(state->getRateCount(), c.after) << c.count;
    EXPECT_TRUE(state->isStatsChanged());
  }
}

TEST_F(TKUserStateTest, OperationsThatMarkAndOperationsThatDoNot) {
  struct Case {
    const char* name;
    std::function<void(TKUserState&)> run;
    bool marks;
  } cases[] = {
      {"rated", [](TKUserState& s) { s.setRatedValue(1); }, true},
      {"train points add", [](TKUserState& s) { s.addAndUpdateTrainPoints(5); }, true},
      {"message id", [](TKUserState& s) { s.updateUserMessageId("m1"); }, true},
      {"message count", [](TKUserState& s) { s.updateUserMessageCount(2); }, true},
      {"larger gem purchase", [](TKUserState& s) { s.updateMaxPurchasedGems(150); }, true},
      {"smaller gem purchase", [](TKUserState& s) { s.updateMaxPurchasedGems(50); }, false},
      {"equal coin purchase", [](TKUserState& s) { s.updateMaxPurchasedCoins(100); }, false},
      {"larger coin purchase", [](TKUserState& s) { s.updateMaxPurchasedCoins(101); }, true},
      {"free ad", [](TKUserState& s) { s.setLastFreeAdUseTime(1); }, true},
      {"daily login", [](TKUserState& s) { s.setDailyLoginUseTime(1); }, true},
      {"social messages", [](TKUserState& s) { s.setSocialMsgTS(1); }, true},
      {"social update", [](TKUserState& s) { s.setSocialUpdateTS(1); }, true},
      {"newspaper ad", [](TKUserState& s) { s.setNewspaperAdLastSpawnTime(1); }, true},
      {"train points set", [](TKUserState& s) { s.setTrainPoints(9); }, false},
      {"popup count", [](TKUserState& s) { s.incRatePopUpCount(); }, false},
      {"server vouchers", [](TKUserState& s) { s.updateServerVoucher(3); }, false},
      {"like sprite", [](TKUserState& s) { s.setShowLikeSprite(true); }, false},
      {"new followers", [](TKUserState& s) { s.setNewFollowerCount(4); }, false},
      {"follower max time", [](TKUserState& s) { s.setFollowerMaxTime(50); }, false},
      {"latest like", [](TKUserState& s) { s.updateLatestLikeTimeStamp(50); }, false},
      {"followers seen, none newer", [](TKUserState& s) { s.updateFollowerParsedTime(); }, false},
      {"followers seen, newer", [](TKUserState& s) {
         // Reporting a time does not mark by itself, as the "follower max time" row shows. The
         // mark comes from the second call, which finds 50 newer than the time already seen.
         s.setFollowerMaxTime(50);
         s.updateFollowerParsedTime();
       }, true},
      {"likes seen, none newer", [](TKUserState& s) { s.updateLikeTimeStamp(); }, false},
      {"likes seen, newer", [](TKUserState& s) {
         // The same two steps for likes: the first call only notes the time, and the second takes
         // it over and marks.
         s.updateLatestLikeTimeStamp(50);
         s.updateLikeTimeStamp();
       }, true},
  };
  for (const Case& c : cases) {
    KWRef<TKUserState> state = KWMakeRef<TKUserState>();
    // Both maxima start at 100, so purchases of 50 and 100 are no rise and leave the flag alone,
    // while 101 and 150 do raise them.
    state->updateMaxPurchasedGems(100);
    state->updateMaxPurchasedCoins(100);
    // Clears the marks left by the two purchases above, so that only the operation of the row can
    // set the flag.
    state->setStatsFlag(false);
    c.run(*state);
    EXPECT_EQ(state->isStatsChanged(), c.marks) << c.name;
  }
}

TEST_F(TKUserStateTest, SeenTimesRiseToTheNewestReported) {
  KWRef<TKUserState> state = KWMakeRef<TKUserState>();
  state->setFollowerMaxTime(70);
  state->setFollowerMaxTime(60);  // an older time never lowers the newest
  // The seen time moves only at this call, and takes the highest time reported so far: 70, not the
  // later 60.
  state->updateFollowerParsedTime();
  EXPECT_EQ(state->getFollowerParsedTime(), 70);

  // Above 2147483647, the largest signed 32-bit value. A signed 32-bit comparison would take it
  // for a negative number and not for a newer time.
  state->updateLatestLikeTimeStamp(4000000000u);
  state->updateLikeTimeStamp();
  EXPECT_EQ(static_cast<uint32_t>(state->getLikedTimeStamp()), 4000000000u);
  // An older like must not bring the seen time down, so the update below finds nothing new and
  // leaves the flag clear.
  state->updateLatestLikeTimeStamp(10);
  state->setStatsFlag(false);
  state->updateLikeTimeStamp();
  EXPECT_FALSE(state->isStatsChanged());
}

TEST_F(TKUserStateTest, WideTimeStampsAndTrainPoints) {
  // A liked time read as -1 widens to 64 bits with its sign and goes back as its lower 32 bits.
  KWRef<TKUserState> state = KWMakeRef<TKUserState>();
  // 9007199254740993 is 2 to the power of 53 plus 1, the first whole number a double cannot hold.
  // A path through a double would give back a value ending in 992.
  KWRef<KWMap> info = parse(R"({"last_liked_time": -1, "social_msgs_ts": 9007199254740993})");
  state->loadFromServerMap(info.get());
  state->updateLatestLikeTimeStamp(5);
  state->updateLikeTimeStamp();  // -1 is above 5 when compared unsigned
  EXPECT_EQ(state->getLikedTimeStamp(), -1);
  EXPECT_EQ(state->getSocialtMsgTS(), 9007199254740993u);
  KWRef<KWMap> change = KWRef<KWMap>::adopt(state->getMapR());
  // The sign survives the round trip: the map gives back -1, not 4294967295.
  EXPECT_EQ(change->getLongLongValueForKey("last_liked_time", 0), -1);
  EXPECT_EQ(change->getLongLongValueForKey("social_msgs_ts", 0), 9007199254740993);

  // Spending more train points than held leaves none rather than wrapping around.
  state->setTrainPoints(30);
  // 30 less 20 leaves 10. The second call would give -10, which as an unsigned 32-bit number is
  // 4294967286, so the total stops at 0.
  state->addAndUpdateTrainPoints(-20);
  EXPECT_EQ(state->getTrainPoints(), 10u);
  state->addAndUpdateTrainPoints(-20);
  EXPECT_EQ(state->getTrainPoints(), 0u);
}

}  // namespace
