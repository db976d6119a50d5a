// The analytics manager: the two destinations and their switches, the harvest and feed
// counters, the download events, the farm snapshot and the marketing SDK operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnalyticsFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "services/marketing/nGageX.h"
#include "platform/os/os.h"

namespace analyticstest {
namespace {

using Manager = AnalyticsFixture;

// Joins the map's keys with commas in iteration order, so a map holding "tree_id" and "tree_num"
// gives "tree_id,tree_num" and an empty map gives an empty string.
std::string keysOf(KWMap* map) {
  std::string keys;
  for (const auto& entry : *map) keys += (keys.empty() ? "" : ",") + entry.first;
  return keys;
}

// ---- the sending path ----

TEST_F(Manager, PartnerGetsTheEventAtOnceAndApsalarATenthOfASecondLater) {
  KWRef<KWMap> fields = KWRef<KWMap>::adopt(analytics()->getCommonMapForLoggingR());
  fields->setKeyValue("crop_id", KWMakeRef<KWString>("1_3_1").get());
  // The text is taken before the event is logged, so both destinations are compared with the
  // fields as they stood at the call.
  const std::string json = KWJsonUtil::getStringFromMap(fields.get());
  analytics()->logAnalyticsEvent("CROPPLANT", fields.get(), false);

  ASSERT_EQ(partnerEvents().size(), 1u);
  EXPECT_EQ(partnerEvents()[0].args[0].asString(), "CROPPLANT");
  EXPECT_EQ(partnerEvents()[0].args[1].asString(), json);
  EXPECT_TRUE(apsalarEvents().empty());

  // The two 50 ms steps add up to the 100 ms delay: the delivery is still waiting after the first
  // and has run after the second.
  stepMillis(50);
  EXPECT_TRUE(apsalarEvents().empty());
  stepMillis(50);
  ASSERT_EQ(apsalarEvents().size(), 1u);
  EXPECT_EQ(apsalarEvents()[0].args[0].asString(), "CROPPLANT");
  EXPECT_EQ(apsalarEvents()[0].args[1].asString(), json);

  stepMillis(500);
  EXPECT_EQ(apsalarEvents().size(), 1u) << "a delivery runs once";
  EXPECT_EQ(partnerEvents().size(), 1u);
}

TEST_F(Manager, EventsReachApsalarInTheOrderTheyWereLogged) {
  // RATE_US falls due at 100 ms and RATE_NOW at 130 ms. The 200 ms step passes both times at once,
  // so the order has to hold even when the two deliveries are due together.
  analytics()->logCommonInfoForEventId("RATE_US");
  stepMillis(30);
  analytics()->logCommonInfoForEventId("RATE_NOW");
  stepMillis(200);
  ASSERT_EQ(apsalarEvents().size(), 2u);
  EXPECT_EQ(apsalarEvents()[0].args[0].asString(), "RATE_US");
  EXPECT_EQ(apsalarEvents()[1].args[0].asString(), "RATE_NOW");
}

TEST_F(Manager, SwitchesDecideTheDestinations) {
  // The first four flags set up the row, with force going to the last argument of logApSalarEvent.
  // The last two numbers are the calls expected at each destination.
  struct Case {
    const char* name;
    bool partnerBuilt, apsalarBuilt, apsalarServer, force;
    size_t partner, apsalar;
  };
  // The partner depends on its build switch alone. Apsalar needs its build switch plus either the
  // server switch or force, so force gets past the server switch (row four) but not past a missing
  // build (row two).
  const Case cases[] = {
      {"both built, server on", true, true, true, false, 1, 1},
      {"nothing built", false, false, true, true, 0, 0},
      {"server switch off", true, true, false, false, 1, 0},
      {"server switch off, forced", true, true, false, true, 1, 1},
      {"Apsalar only", false, true, true, false, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script().clearCalls();
    // The lambdas hold the row by reference and answer for that row only, so each round has to
    // install its own set before logging.
    hooks().tesseraIntegrated = [&] { return c.partnerBuilt; };
    hooks().apsalarIntegrated = [&] { return c.apsalarBuilt; };
    hooks().apsalarEnabled = [&] { return c.apsalarServer; };
    analytics()->logApSalarEvent("LEVELUP", "{}", c.force);
    // 150 ms is past the 100 ms delay, so a delivery has shown up by now and none is left to be
    // counted in the next row.
    stepMillis(150);
    EXPECT_EQ(partnerEvents().size(), c.partner);
    EXPECT_EQ(apsalarEvents().size(), c.apsalar);
  }
}

TEST_F(Manager, NullFieldsOrAnEmptyIdSendNothing) {
  // The true in the last argument does not get a null map sent. The event is dropped before either
  // destination sees it.
  analytics()->logAnalyticsEvent("LEVELUP", nullptr, true);
  analytics()->logLevelUpEvent("");
  analytics()->logGameDownloadProgress("", 50, 0, 0, true);
  stepMillis(150);
  EXPECT_TRUE(partnerEvents().empty());
  EXPECT_TRUE(apsalarEvents().empty());
}

TEST_F(Manager, APendingDeliveryIsDroppedWithTheManager) {
  analytics()->logCommonInfoForEventId("RATE_US");
  // The purge comes before the 100 ms are over. The delivery must go with the manager, as it would
  // otherwise run for an object that is gone.
  TKAnalyticsManager::purgeSharedInstance();
  stepMillis(150);
  EXPECT_TRUE(apsalarEvents().empty());
}

// ---- counters ----

TEST_F(Manager, CountsAreReportedOncePerKeyInKeyOrderAndStartAgain) {
  // The key "1_5_1" is counted by two calls and "1_2_1" by one, so the report reads 2 and 1. The
  // items come out in key order although "1_5_1" was counted first, and the empty key adds no
  // item.
  analytics()->updateCountforHarvestOrFeedLog(3, "1_5_1");  // a harvest of 3 counts one
  analytics()->updateCountforHarvestOrFeedLog(1, "1_2_1");
  analytics()->updateCountforHarvestOrFeedLog(1, "1_5_1");
  analytics()->updateCountforHarvestOrFeedLog(1, "");
  analytics()->logHarvestOrFeedEvent("CROPHARVEST", "crop_id", "crop_num");

  ASSERT_EQ(partnerEvents().size(), 1u);
  EXPECT_EQ(partnerEvents()[0].args[0].asString(), "CROPHARVEST");
  // The reference is kept in a local because the items array belongs to this map and is read
  // through a plain pointer below.
  KWRef<KWMap> fields = lastPartnerFields();
  KWArray* items = static_cast<KWArray*>(fields->getValueForKey("items"));
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(KWJsonUtil::getStringFromArray(items), R"([{"crop_id":"1_2_1","crop_num":1},{"crop_id":"1_5_1","crop_num":2}])");
  EXPECT_EQ(fields->getIntValueForKey("level", 0), 7);

  // Reporting empties the counters, so this call finds nothing to send and the partner's total
  // stays at 1.
  analytics()->logHarvestOrFeedEvent("CROPHARVEST", "crop_id", "crop_num");
  EXPECT_EQ(partnerEvents().size(), 1u) << "a second report right after the first sends nothing";
  analytics()->updateCountforHarvestOrFeedLog(1, "1_2_1");
  analytics()->logHarvestOrFeedEvent("TREEHARVEST", "tree_id", "tree_num");
  // The item's field names come from the arguments of the report, so the same counters serve crops
  // and trees. The temporary map lives until the end of the full expression, which is long enough
  // for keysOf to copy the names into its string.
  EXPECT_EQ(keysOf(static_cast<KWMap*>(static_cast<KWArray*>(lastPartnerFields()->getValueForKey("items"))
                                           ->getValueAtIndex(0))),
            "tree_id,tree_num");
}

TEST_F(Manager, AReportWithoutCountsSendsNothing) {
  analytics()->logHarvestOrFeedEvent("ANIMALFEED", "animal_id", "animal_num");
  EXPECT_TRUE(partnerEvents().empty());
}

// ---- downloads ----

TEST_F(Manager, DownloadEventsCarryOnlyTheirOwnFieldsAndPassTheServerSwitch) {
  hooks().apsalarEnabled = [] { return false; };
  // The difference is 4999 - 1500 = 3499 clock units, and time_taken is that divided by 1000 with
  // the rest cut off, which gives 3.
  analytics()->logGameDownloadProgress("CONFIG_DOWNLOAD", 20, 1500, 4999, true);
  // With no partner event the reference is null and the comparison is made with an empty string,
  // so the test fails with a message instead of reading through null.
  EXPECT_EQ(lastPartnerFields() ? KWJsonUtil::getStringFromMap(lastPartnerFields().get()) : "",
            R"({"bar_progress":20,"status":"Success","time_taken":3})");
  analytics()->logGameDownloadProgress("STORE_DOWNLOAD", 40, 0, 0, false);
  EXPECT_EQ(lastPartnerFields()->getStringValueForKey("status", ""), "Failure");
  stepMillis(150);
  // Both events reach Apsalar while its server switch is off, because download events are sent as
  // forced. The failed download is reported just like the successful one.
  EXPECT_EQ(apsalarEvents().size(), 2u);
}

TEST_F(Manager, DownloadClockIsElapsedMonotonicTime) {
  // The clock counts 1000 units per millisecond: advancing it by 2500 ms gives a time_taken of
  // 2500 after the division by 1000. Both ends must therefore come from downloadClock and not from
  // a millisecond clock.
  int64_t start = TKAnalyticsManager::downloadClock();
  os::testing::advanceMillis(2500);
  analytics()->logGameDownloadProgress("GAMESTAT_DOWNLOAD", 90, start, TKAnalyticsManager::downloadClock(), true);
  EXPECT_EQ(lastPartnerFields()->getIntValueForKey("time_taken", -1), 2500);
}

// ---- farm snapshot ----

TEST_F(Manager, SnapshotAddsEveryFarmFigureAndEmptyListsForMissingSources) {
  // The hook hands over a new array for "trees" and null for any other kind. Each null source must
  // still appear as an empty list, so that the snapshot has the same keys whatever the farm holds.
  hooks().farmListR = [](const std::string& kind) -> KWArray* {
    if (kind != "trees") return nullptr;
    KWArray* trees = new KWArray();
    trees->addValue(KWMakeRef<KWString>("apple").get());
    return trees;
  };
  KWRef<KWMap> fields = KWMakeRef<KWMap>();
  analytics()->populateCommonLogInfo(fields.get());
  EXPECT_EQ(KWJsonUtil::getStringFromMap(fields.get()),
            R"({"animals":[],"barn_capacity":50,"barn_inventory":[],"followers":4,"friends":3,"makers":[],)"
            R"("orders":[],"patches":12,"silo_capacity":75,"silo_inventory":[],"trees":["apple"]})");
}

// ---- marketing SDKs ----

class RewardSink : public nGageXDelegate {
 public:
  void onReceivenGageReward(int32_t amount) override { rewards.push_back(amount); }
  std::vector<int32_t> rewards;
};

TEST_F(Manager, NGageSessionStartsOnTheBuildSwitchAloneAndTakesRewards) {
  std::vector<int32_t> credited;
  hooks().awardFreeGems = [&](int32_t gems) { credited.push_back(gems); };
  // Only the server switch is off here. The session must start all the same and make the manager
  // the delegate, or the rewards reported below would not reach it.
  hooks().nGageEnabled = [] { return false; };
  analytics()->startnGageSession();
  ASSERT_EQ(callsOf("com/vrl/analytics/nGageHelper", "startSession").size(), 1u);
  EXPECT_EQ(callsOf("com/vrl/analytics/nGageHelper", "startSession")[0].args[0].asString(), "ngage-key");
  EXPECT_EQ(nGageX::sharedInstance()->getDelegate(), analytics());

  // A reward of 0 is not credited. The 15 is credited at once and also stays pending until a delta
  // post succeeds with nGage switched on.
  report("com/vrl/analytics/nGageHelper", "nGageRewardNative", int32_t{0});
  report("com/vrl/analytics/nGageHelper", "nGageRewardNative", int32_t{15});
  EXPECT_EQ(credited, std::vector<int32_t>{15});
  EXPECT_EQ(analytics()->getPendingnGageReward(), 15);

  analytics()->onDeltaPostSuccess();  // nGage off on the server: nGage is not told
  EXPECT_TRUE(callsOf("com/vrl/analytics/nGageHelper", "removePendingReward").empty());
  hooks().nGageEnabled = [] { return true; };
  // The first call has nGage remove the pending reward and sets the amount to 0. The second finds
  // 0 and makes no call, so the total stays at 1.
  analytics()->onDeltaPostSuccess();
  analytics()->onDeltaPostSuccess();
  EXPECT_EQ(callsOf("com/vrl/analytics/nGageHelper", "removePendingReward").size(), 1u);
  EXPECT_EQ(analytics()->getPendingnGageReward(), 0);
  // TearDown purges the manager but not nGageX, so the delegate is cleared here to keep it from
  // pointing at a deleted manager.
  nGageX::sharedInstance()->setDelegate(nullptr);
}

TEST_F(Manager, NGageRewardAfterTheManagerWentReachesNobody) {
  std::vector<int32_t> credited;
  hooks().awardFreeGems = [&](int32_t gems) { credited.push_back(gems); };
  analytics()->startnGageSession();
  TKAnalyticsManager::purgeSharedInstance();  // a game restart
  EXPECT_EQ(nGageX::sharedInstance()->getDelegate(), nullptr);

  report("com/vrl/analytics/nGageHelper", "nGageRewardNative", int32_t{15});
  EXPECT_TRUE(credited.empty());

  // Another delegate stays when the manager goes.
  RewardSink sink;
  nGageX::sharedInstance()->setDelegate(&sink);
  analytics();
  TKAnalyticsManager::purgeSharedInstance();
  EXPECT_EQ(nGageX::sharedInstance()->getDelegate(), &sink);
  nGageX::sharedInstance()->setDelegate(nullptr);
}

TEST_F(Manager, NGageCallsNeedBothSwitches) {
  script().setReturn("com/vrl/analytics/nGageHelper", "getnGageSavedReward", int32_t{6});
  struct Case {
    bool built, server;
    size_t calls;
    int32_t saved;
  };
  for (const Case& c : {Case{true, true, 1, 6}, Case{true, false, 0, 0}, Case{false, true, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.built << c.server);
    // Clearing the calls leaves the scripted return in place, as the first row still reads 6 after
    // it.
    script().clearCalls();
    hooks().nGageIntegrated = [&] { return c.built; };
    hooks().nGageEnabled = [&] { return c.server; };
    analytics()->completenGageAction("levelUp");
    analytics()->completenGageActionValue("play", "2");
    EXPECT_EQ(analytics()->getnGageSavedReward(), c.saved);
    EXPECT_EQ(callsOf("com/vrl/analytics/nGageHelper", "completeAction").size(), c.calls);
    EXPECT_EQ(callsOf("com/vrl/analytics/nGageHelper", "completeActionValue").size(), c.calls);
    analytics()->shownGageAnaliticsPopup();  // asks no switch
    EXPECT_EQ(callsOf("com/vrl/analytics/nGageHelper", "shownGageAnalyticsDialog").size(), 1u);
  }
}

TEST_F(Manager, GrowMobileAndChartboostNeedBothSwitches) {
  hooks().chartBoostEnabled = [] { return false; };
  analytics()->startgrowMobileSession();
  analytics()->showChartBoostInterstitial();
  ASSERT_EQ(callsOf("com/vrl/analytics/GrowMobileHelper", "startSession").size(), 1u);
  EXPECT_EQ(callsOf("com/vrl/analytics/GrowMobileHelper", "startSession")[0].args[1].asString(), "grow-secret");
  EXPECT_TRUE(callsOf("com/vrl/analytics/ChartboostHelper", "showChartBoostInterstitial").empty());
  // The calls are not cleared in between, so the totals cover both rounds. GrowMobile stays at 1
  // because its build switch is now off, and Chartboost rises from 0 to 1 because both of its
  // switches are on.
  hooks().chartBoostEnabled = [] { return true; };
  hooks().growMobileIntegrated = [] { return false; };
  analytics()->startgrowMobileSession();
  analytics()->showChartBoostInterstitial();
  EXPECT_EQ(callsOf("com/vrl/analytics/GrowMobileHelper", "startSession").size(), 1u);
  EXPECT_EQ(callsOf("com/vrl/analytics/ChartboostHelper", "showChartBoostInterstitial").size(), 1u);
}

TEST_F(Manager, PendingRewardIsCreditedAndTheAlertShownOnce) {
  std::vector<int32_t> credited;
  std::vector<std::string> alerts;
  // Receiving a reward calls this hook first. It does nothing here, so the 8 can only come from
  // creditPendingReward, which onGetnGageReward calls with the pending amount.
  hooks().awardFreeGems = [](int32_t) {};
  hooks().creditPendingReward = [&](int32_t gems) { credited.push_back(gems); };
  hooks().showAlert = [&](const std::string& message) { alerts.push_back(message); };
  analytics()->onReceivenGageReward(8);
  analytics()->onGetnGageReward();
  analytics()->setAlertMessage("offline");
  analytics()->showMessageDialogAlert();
  // The first call uses up the message. The second still reaches the hook, but with an empty text.
  analytics()->showMessageDialogAlert();
  EXPECT_EQ(credited, std::vector<int32_t>{8});
  EXPECT_EQ(alerts, (std::vector<std::string>{"offline", ""}));
}

}  // namespace
}  // namespace analyticstest
