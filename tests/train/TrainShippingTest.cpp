// Filling, shipping and the train's rewards on the manual clock: an own fill pays once, a
// visitor fills only a requested order and keeps what it gave, a complete train pays its points
// with the time bonus and posts them, a cast-off pays nothing and logs what was left, and gems
// bring the next train for the share of the interval still to wait.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/UI/TrainOrders/TKTrainOrdersHelpManager.h"
#include "Classes/UI/TrainOrders/TKTrainOrdersHelpModel.h"
#include "Classes/UI/TrainOrders/TKUITrain.h"
#include "TrainRunFixture.h"

namespace traintest {
namespace {

// Runs the train orders manager through fills, departures and the purchase of an early arrival,
// and compares coins, XP, train points, barn stock, recorded changes and analytics before and
// after. A test first puts a run in place, with standingRun on the own farm, visitRun on a
// neighbour's or loadRun alone, then calls the manager and reads the results through the fixture.
// Model, user, barn and recorded calls are shared by the cases of one test, so a looping test
// reloads the run and clears what would leak into the next case. Replies come only when a test
// answers a call, which lets it look at the state in between.
class TrainShippingTest : public TrainRunTest {
 protected:
  // The run standing at the station with its train view, its arrival recorded.
  void standingRun(int64_t arrivedAt, const std::vector<int>& states) {
    // The run has to be loaded before the view is built, because the view takes its place from the
    // model's arrival time. The assertion below holds for an arrival in the past, so callers pass
    // a time before kNow.
    introDone();
    loadRun(manager(), arrivedAt, states);
    manager()->loadUITrain();
    ASSERT_NE(manager()->getTrainView(), nullptr);
    ASSERT_TRUE(manager()->getTrainView()->isAtStation());
    // Drops the changes recorded while loading, so that pendingOrder and pendingList show only
    // what the test itself causes.
    TKDeltaManager::sharedDeltaManager()->resetDelta();
  }
  // Visits the neighbour n5 (level 9) and loads its run into the neighbour's manager.
  TKTrainOrdersManager* visitRun(const std::vector<int>& states) {
    // The mode changes before the reply is loaded, and getTrainOrdersManager then gives the
    // neighbour's manager instead of the player's. A test that calls this has to return to its own
    // farm at the end.
    state()->setGameMode(kGameModeVisitingNeighbour);
    KWRef<KWMap> reply = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(
        R"({"data": {"user": {"cid": "n5", "coins": 50, "bucks": 5, "level": 9, "obj_max_id": 12,)"
        R"( "tutorial_step": 27, "tutorial_substep": 0, "updated": 1700000000, "vouchers_ts": 1700000100,)"
        R"( "language": "en"}, "following": 0}})"));
    // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void and
    // this one returns the manager.
    EXPECT_TRUE(state()->loadGameStateFromServer(reply.get())) << os::testing::logText();
    TKTrainOrdersManager* neighbours = state()->getTrainOrdersManager();
    EXPECT_NE(neighbours, manager());
    loadRun(neighbours, kNow - 600, states);
    return neighbours;
  }
};

// An open order goes from 0 to 3 without a helper, a requested one from 1 to 4 with the player's
// own id as helper. Both pay the same 20 coins and 4 XP and take two goods, so the stock goes from
// 5 to 3.
TEST_F(TrainShippingTest, OwnFillPaysOnceAndMarksWhoFilledARequestedOrder) {
  const struct {
    const char* name;
    int before;
    int after;
    const char* helper;
  } cases[] = {
      {"open", 0, 3, ""},
      {"help requested", 1, 4, "u77"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    standingRun(kNow - 600, {c.before});
    ASSERT_TRUE(storage()->addItem(kGoods[0], 5));
    // Forgets the events of the case before; otherwise the count of one fulfil event further down
    // would fail in the second case.
    script().clearCalls();
    const int coinsBefore = coins();
    const uint64_t xpBefore = experience();

    EXPECT_TRUE(manager()->checkAndFillOrderForOrderId("0", nullptr));
    TKTrainOrderModel* order = manager()->getTrainOrderForId("0");
    EXPECT_EQ(order->getOrderState(), c.after);
    EXPECT_EQ(order->getHelpingUserId(), c.helper);
    EXPECT_EQ(coins(), coinsBefore + 20);
    EXPECT_EQ(experience(), xpBefore + 4);
    EXPECT_EQ(storage()->getCountForKey(kGoods[0]), 3);
    EXPECT_EQ(trainPoints(), 0u) << "the owner earns points only by shipping";
    EXPECT_NE(pendingOrder("0").find("\"state\":" + std::to_string(c.after)), std::string::npos) << pendingOrder("0");
    EXPECT_EQ(lastField("TRAINORDERFULFILL", "coins_reward"), "20");
    EXPECT_EQ(lastField("TRAINORDERFULFILL", "product_id"), "\"3_3_1\"");
    EXPECT_FALSE(state()->isPostingDisabled());
    if (c.before == 1) {
      EXPECT_EQ(manager()->getHelpManager()->getTrainHelpModelByOrderId("0")->getHelpStatus(), kHelpTypeFinished)
          << "no later help update takes the order over";
    }

    // The filled order takes and pays nothing again.
    EXPECT_FALSE(manager()->checkAndFillOrderForOrderId("0", nullptr));
    // The popup's callback is a second way into the fill. Reported as bought with nothing short,
    // it must also leave a filled order unpaid.
    manager()->resourceNeededCallbackForOrderId("0", true, 0);
    EXPECT_EQ(coins(), coinsBefore + 20);
    EXPECT_EQ(storage()->getCountForKey(kGoods[0]), 3);
    EXPECT_EQ(events("TRAINORDERFULFILL").size(), 1u);
    // Uses up the three goods left, so the next case again starts from an empty barn and ends its
    // fill at 5 - 2 = 3.
    storage()->consumeItemForKey(kGoods[0], 3, engine::Point());
  }
}

// Covers the ways a fill can fail: one good in the barn where two are needed, a popup closed or
// confirmed without new goods, and an order that isn't there. State, coins, stock and recorded
// changes must all stay as they were.
TEST_F(TrainShippingTest, FillWithoutTheGoodsOrTheOrderChangesNothing) {
  standingRun(kNow - 600, {});
  ASSERT_TRUE(storage()->addItem(kGoods[0], 1));
  const int coinsBefore = coins();
  EXPECT_FALSE(manager()->checkAndFillOrderForOrderId("0", nullptr)) << "one of the two asked for";
  // The missing-resources popup closed without buying, and a bought shortage whose goods
  // did not arrive.
  manager()->resourceNeededCallbackForOrderId("0", false, 0);
  manager()->resourceNeededCallbackForOrderId("0", true, 4);
  // Order ids run from "0" to "8", so "9" finds no order, neither directly nor through the
  // callback.
  EXPECT_FALSE(manager()->checkAndFillOrderForOrderId("9", nullptr));
  manager()->resourceNeededCallbackForOrderId("9", true, 0);
  EXPECT_EQ(manager()->getTrainOrderForId("0")->getOrderState(), kTrainOrderStateOpen);
  EXPECT_EQ(coins(), coinsBefore);
  EXPECT_EQ(storage()->getCountForKey(kGoods[0]), 1);
  EXPECT_EQ(pendingList("train_orders"), nullptr);
  EXPECT_FALSE(state()->isPostingDisabled());
}

TEST_F(TrainShippingTest, VisitorFillsOnlyARequestedOrderAndKeepsWhatItGave) {
  // Orders 0 and 1 belong to the same car and ask for the same good. With five in the barn, the
  // refusal of order 0 can only come from its state, not from a shortage.
  TKTrainOrdersManager* neighbours = visitRun({0, 1});
  ASSERT_TRUE(storage()->addItem(kGoods[0], 5));
  state()->getUser()->setFaceBookId("fb-77");
  const int coinsBefore = coins();
  const uint64_t xpBefore = experience();

  EXPECT_FALSE(neighbours->checkAndFillOrderForOrderId("0", nullptr)) << "an open order is the owner's";
  EXPECT_EQ(neighbours->getTrainOrderForId("0")->getOrderState(), kTrainOrderStateOpen);
  EXPECT_EQ(storage()->getCountForKey(kGoods[0]), 5);

  EXPECT_TRUE(neighbours->checkAndFillOrderForOrderId("1", nullptr));
  TKTrainOrderModel* order = neighbours->getTrainOrderForId("1");
  EXPECT_EQ(order->getOrderState(), kTrainOrderStateFilledWithHelp);
  EXPECT_EQ(order->getHelpingUserId(), "u77");
  EXPECT_EQ(order->gethelperFbUid(), "fb-77");
  EXPECT_EQ(coins(), coinsBefore + 20);
  // A visitor earns the order's train point at the fill, unlike an owner, whose points come with
  // shipping.
  EXPECT_EQ(trainPoints(), 1u);
  EXPECT_EQ(experience(), xpBefore + 4);
  EXPECT_EQ(storage()->getCountForKey(kGoods[0]), 3);
  EXPECT_EQ(pendingList("train_orders"), nullptr) << "the neighbour's order is not the player's to post";
  KWMap* given = neighbours->getHelpManager()->getNeighbourFillForOrderId("1");
  ASSERT_NE(given, nullptr);
  // The note for the neighbour's order holds the XP from before the fill: user_xps equals xpBefore
  // although the player already has 4 more.
  EXPECT_EQ(KWJsonUtil::getStringFromMap(given),
            R"({"count":2,"gem_used":0,"meta_id":"3_3_1","reward_coins":20,"reward_train_points":1,"reward_xps":4,)"
            R"("user_level":2,"user_xps":)" + std::to_string(xpBefore) + "}");
  EXPECT_TRUE(events("TRAINORDERFULFILL").empty());

  EXPECT_FALSE(neighbours->checkAndFillOrderForOrderId("1", nullptr)) << "helped once";
  EXPECT_EQ(coins(), coinsBefore + 20);
  // Undoes the visit, neighbour state first and then the mode, so that teardown runs on the own
  // farm.
  state()->resetNeighborGameState();
  state()->setGameMode(kGameModeOwnFarm);
}

// filled(8) gives states for orders 0 to 7, and ordersList sets the missing ninth to 0. One open
// order is enough to hold the train: no points, no post, and the session stays 4.
TEST_F(TrainShippingTest, EightFilledDoNotShip) {
  standingRun(kNow - 600, filled(8));
  EXPECT_FALSE(manager()->shipTrainOrders(false));
  EXPECT_TRUE(manager()->getTrainView()->isAtStation());
  EXPECT_EQ(trainPoints(), 0u);
  EXPECT_TRUE(fetchesTo("/rank/post_points").empty());
  EXPECT_EQ(manager()->getTrainObject()->getTrainSessionNum(), 4);
}

TEST_F(TrainShippingTest, CompleteTrainPaysBasePointsAndTheTimeBonusAndPostsThem) {
  // 5 h 59 min of the 20 h left.
  standingRun(kNow - (72000 - (5 * 3600 + 59 * 60)), {3, 4, 2, 5, 3, 3, 3, 3, 3});
  const uint64_t xpBefore = experience();
  // The train arrived 72000 - 21540 = 50460 s ago, so 21540 s are left, and 21540 / 3600 counts as
  // 5 whole hours. With the base of 30 this makes the 35 in the post and in the event. States 2 to
  // 5 are mixed in the run and all count as filled.
  ASSERT_EQ(manager()->getTrainTimeBonusPoints(), 5);
  EXPECT_TRUE(manager()->shipTrainOrders(false));
  EXPECT_EQ(trainPoints(), static_cast<uint32_t>(kBasePoints + 5));
  EXPECT_EQ(experience(), xpBefore + kTrainXp);
  const std::vector<javaside::JavaCall> posts = fetchesTo("u77/rank/post_points");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].args[1].asString(), R"({"points":35})");
  EXPECT_EQ(lastField("TRAINORDERCOMPLETE", "points_reward"), "35");
  EXPECT_EQ(lastField("TRAINORDERCOMPLETE", "xp_reward"), "12");
  EXPECT_TRUE(events("TRAINCASTOFF").empty());
  // The next run arrives an arrival interval after the departure.
  EXPECT_EQ(manager()->getTrainObject()->getTrainSessionNum(), 5);
  EXPECT_EQ(manager()->getTrainObject()->getTrainArrivedAt(), kNow + 14400);
  // The new run starts with its arrival not yet recorded, so it has no points of its own.
  EXPECT_FALSE(manager()->getTrainObject()->isTrainPointsSet());
  EXPECT_FALSE(state()->isPostingDisabled());
}

TEST_F(TrainShippingTest, CastOffPaysNothingLogsWhatWasLeftAndWithdrawsTheRequests) {
  // Three orders are filled, two are requested and four are open, which gives 9 - 3 = 6 remaining.
  // The arrival leaves 3600 s of the station time.
  standingRun(kNow - (72000 - 3600), {3, 3, 4, 1, 1});
  EXPECT_TRUE(manager()->shipTrainOrders(true));
  EXPECT_EQ(trainPoints(), 0u);
  EXPECT_TRUE(fetchesTo("/rank/post_points").empty());
  EXPECT_EQ(lastField("TRAINCASTOFF", "remaining_order"), "6");
  EXPECT_EQ(lastField("TRAINCASTOFF", "time_left"), "3600");
  EXPECT_TRUE(events("TRAINORDERCOMPLETE").empty());
  // The two requests are withdrawn; the move settles with the reply.
  const std::vector<javaside::JavaCall> cancels = fetchesTo("user/u77/train/cancel");
  ASSERT_EQ(cancels.size(), 1u);
  KWRef<KWMap> body = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(cancels[0].args[1].asString()));
  ASSERT_TRUE(body);
  EXPECT_EQ(KWJsonUtil::getStringFromArray(asKWArray(body->getValueForKey("train_order_cid"))), R"(["3","4"])");
  // The default of -1 makes a missing key fail here, as 0 has to be sent explicitly.
  EXPECT_EQ(body->getIntValueForKey("is_help_expired", -1), 0);
  // The move stays in its sent-away state until the cancel call is answered; the empty reply below
  // is enough to settle it.
  EXPECT_EQ(manager()->getTrainMoveType(), kTrainMoveTypeSentAway);
  answerCall(cancels[0], "{}");
  EXPECT_EQ(manager()->getTrainMoveType(), kTrainMoveTypeSettled);
  EXPECT_EQ(manager()->getTrainObject()->getTrainSessionNum(), 5);
  EXPECT_EQ(manager()->getCurrentlyRequestedOrderCount(), 0);
}

// The bonus is the station time left divided by the factor, rounded down, and 0 once the time is
// over or when the factor is not positive. There is no cap at 20: the arrival far ahead leaves
// 347555647 s, which gives 96543. The LL in that row keeps the sum from overflowing an int.
TEST_F(TrainShippingTest, TimeBonusCountsWholeFactorsOfTheStationTimeLeft) {
  const struct {
    const char* name;
    int64_t arrivedAt;
    const char* constants;
    int32_t bonus;
  } cases[] = {
      {"all 20 hours left", kNow, nullptr, 20},
      {"one second short of an hour", kNow - 72000 + 3599, nullptr, 0},
      {"station time over", kNow - 72001, nullptr, 0},
      {"a factor of 60", kNow - 72000 + 600, R"({"train_bonus_time_factor": 60})", 10},
      {"a factor of 0", kNow, R"({"train_bonus_time_factor": 0})", 0},
      {"a negative factor", kNow, R"({"train_bonus_time_factor": -5})", 0},
      {"arrival far in the past", INT32_MIN, nullptr, 0},
      {"arrival far ahead", INT32_MAX, nullptr, static_cast<int32_t>((INT32_MAX + 72000LL - kNow) / 3600)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the constants of the case before, so a row without its own gets the defaults. The
    // last row follows a factor of -5 and still counts by 3600.
    VGObject::freeAccessMap();
    useConstants(c.constants ? c.constants : "{}");
    loadRun(manager(), c.arrivedAt, {});
    EXPECT_EQ(manager()->getTrainTimeBonusPoints(), c.bonus);
  }
}

// The price is the cost times the wait over the interval, with a part of a gem counted as a whole
// one: 10 * 3600 / 14400 = 2.5 becomes 3, and one second still costs 1. An interval of 0 can't be
// divided by, so the full cost is asked.
TEST_F(TrainShippingTest, NextTrainCostsItsShareOfTheArrivalIntervalInGems) {
  const struct {
    const char* name;
    int64_t left;  // until the arrival
    const char* constants;
    int32_t gems;  // held
    int32_t price;  // -1: not bought
  } cases[] = {
      {"an hour of four, cost 10", 3600, R"({"train_shortcut_cost": 10})", 5, 3},
      {"the whole interval", 14400, R"({"train_shortcut_cost": 10})", 10, 10},
      {"one second", 1, R"({"train_shortcut_cost": 10})", 5, 1},
      {"the default cost", 3600, "{}", 5, 1},
      {"an interval of 0 asks the cost", 3600, R"({"train_shortcut_cost": 10, "train_arrival_interval": 0})", 10, 10},
      {"too few gems", 3600, R"({"train_shortcut_cost": 10})", 2, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VGObject::freeAccessMap();
    useConstants(std::string(c.constants));
    introDone();
    // The arrival lies ahead, so the run is loaded as not yet recorded.
    loadRun(manager(), kNow + c.left, {}, false);
    manager()->loadUITrain();  // the train view, waiting for its approach
    ASSERT_NE(manager()->getTrainView(), nullptr);
    state()->getUser()->setBucks(c.gems);
    TKDeltaManager::sharedDeltaManager()->resetDelta();
    script().clearCalls();

    // A price of -1 marks a refused purchase, for which the call returns false and must leave
    // arrival, gems and recorded changes alone.
    EXPECT_EQ(manager()->performTrainArrivalShortCutTask(), c.price >= 0);
    if (c.price < 0) {
      EXPECT_EQ(manager()->getTrainObject()->getTrainArrivedAt(), kNow + c.left) << "the arrival stays";
      EXPECT_EQ(state()->getUser()->getBucks(), c.gems);
      EXPECT_EQ(pendingRecord("train"), nullptr);
      continue;
    }
    EXPECT_EQ(state()->getUser()->getBucks(), c.gems - c.price);
    // Buying doesn't put the train at the station at once: the arrival moves to 15 s from now,
    // while the event still reports the wait before the purchase.
    EXPECT_EQ(manager()->getTrainObject()->getTrainArrivedAt(), kNow + 15) << "it arrives after its approach";
    EXPECT_TRUE(manager()->getTrainView()->isArriving()) << "it comes in at once";
    EXPECT_NE(pendingRecord("train"), nullptr);
    EXPECT_EQ(lastField("TRAINGETNOW", "gems_paid"), std::to_string(c.price));
    EXPECT_EQ(lastField("TRAINGETNOW", "time_left"), std::to_string(c.left));
    EXPECT_FALSE(state()->isPostingDisabled());
  }
}

TEST_F(TrainShippingTest, NothingToBuyOnceTheTrainHasCome) {
  loadRun(manager(), kNow, {});
  state()->getUser()->setBucks(5);
  // True here doesn't mean that gems were paid. The train has arrived at exactly kNow, so there is
  // no wait left to buy, and the callback below must not charge either.
  EXPECT_TRUE(manager()->performTrainArrivalShortCutTask());
  manager()->resourceNeededCallback(true, 3);
  EXPECT_EQ(state()->getUser()->getBucks(), 5);
  EXPECT_EQ(manager()->getTrainObject()->getTrainArrivedAt(), kNow);
  // A late callback after the gems were spent elsewhere buys nothing.
  loadRun(manager(), kNow + 3600, {});
  state()->getUser()->setBucks(0);
  manager()->resourceNeededCallback(true, 1);
  EXPECT_EQ(state()->getUser()->getBucks(), 0);
  EXPECT_EQ(manager()->getTrainObject()->getTrainArrivedAt(), kNow + 3600);
}

}  // namespace
}  // namespace traintest
