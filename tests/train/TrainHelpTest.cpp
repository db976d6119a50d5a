// Help from friends on train orders on the manual clock: the owner asks (the build gate, the
// busy flag, the queue behind a running post), a visitor fills a requested order and the reply
// keeps or undoes it, two fills in flight are settled each on its own order, and the requests
// of a run are withdrawn when it ended while away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameStateHandler.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "Classes/UI/TrainOrders/TKTrainOrdersHelpHandler.h"
#include "Classes/UI/TrainOrders/TKTrainOrdersHelpManager.h"
#include "Classes/UI/TrainOrders/TKTrainOrdersHelpModel.h"
#include "Classes/UI/TrainOrders/TKUITrain.h"
#include "TrainRunFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"

namespace traintest {
namespace {

// Run times are in seconds like the game clock, so an arrival at kNow - 72000 - 2 * kHour lies
// 79200 s back.
constexpr int64_t kHour = 3600;

class TrainHelpTest : public TrainRunTest {
 protected:
  // A test may end while still on the neighbour's farm. The neighbour's state is reset while the
  // mode still says visiting, then the mode goes back to the own farm, and the shared teardown
  // runs last, so it meets the own farm whatever the test did.
  void TearDown() override {
    if (state()->getGameMode() != kGameModeOwnFarm) {
      state()->resetNeighborGameState();
      state()->setGameMode(kGameModeOwnFarm);
    }
    TrainRunTest::TearDown();
  }

  // The default argument is evaluated at each call, so help() looks up the current own manager
  // afresh and no test keeps a pointer from an earlier state.
  static TKTrainOrdersHelpManager* help(TKTrainOrdersManager* train = manager()) {
    return train->getTrainOrdersHelpManager(true);
  }
  // Visits the neighbour n5 and loads its run, standing at the station, into its manager.
  TKTrainOrdersManager* visitRun(const std::vector<int>& states, int64_t arrivedAt = kNow - 600) {
    // The mode changes before the reply is loaded. The manager asked for afterwards is then the
    // neighbour's, and the run goes there instead of into the player's own.
    state()->setGameMode(kGameModeVisitingNeighbour);
    KWRef<KWMap> reply = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(
        R"({"data": {"user": {"cid": "n5", "coins": 50, "bucks": 5, "level": 9, "obj_max_id": 12,)"
        R"( "tutorial_step": 27, "tutorial_substep": 0, "updated": 1700000000, "vouchers_ts": 1700000100,)"
        R"( "language": "en"}, "following": 0}})"));
    // EXPECT and not ASSERT, since ASSERT returns without a value and so works only in void
    // functions. The log text is added because the bare false says nothing about which part of the
    // reply was refused.
    EXPECT_TRUE(state()->loadGameStateFromServer(reply.get())) << os::testing::logText();
    TKTrainOrdersManager* neighbours = state()->getTrainOrdersManager();
    // The states are given by position: {1, 0, 1} makes orders "0" and "2" ask for help (state 1)
    // and leaves "1" open.
    loadRun(neighbours, arrivedAt, states);
    return neighbours;
  }
  // The second argument of the fetch holds the request body as JSON text. The parsed map is
  // adopted, so it is released with the returned reference.
  KWRef<KWMap> bodyOf(const javaside::JavaCall& call) {
    return KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(call.args[1].asString()));
  }
  // A value that is neither a map nor an array reads as "(none)", so a missing key shows up as a
  // plain text mismatch in the failure message.
  static std::string json(KWObject* value) {
    if (auto* map = asKWMap(value)) return KWJsonUtil::getStringFromMap(map);
    if (auto* array = asKWArray(value)) return KWJsonUtil::getStringFromArray(array);
    return "(none)";
  }
  // Refuses that fetch with the code, the response map in the envelope.
  void refuseCall(const javaside::JavaCall& call, int code, const std::string& response) {
    // The body is built once and kept, because the signature covers exactly these bytes: the salt
    // followed by the body. Building it anew for the hash could make the two differ.
    const std::string body = R"({"Required": {"status": false, "statusCode": )" + std::to_string(code) +
                             R"(, "time": 1800000000}, "Response": )" + response + "}";
    // The fourth argument of the fetch is the number that ties the answer to its request. The
    // tests look at the effects right after this returns, so the drain belongs in here.
    script().answerFetch(call.args[3].asInt(), body, sha(std::string(kTestRequestSalt) + body));
    drain();
  }
};

TEST_F(TrainHelpTest, AskingTwiceInARunSendsTwoRequestsInTurnAndCountsBoth) {
  loadRun(manager(), kNow - 600, {});
  // Starts from an empty delta, so the changes found in put_data below come from the ask and not
  // from loading the run.
  TKDeltaManager::sharedDeltaManager()->resetDelta();
  for (const char* id : {"0", "4"}) {
    SCOPED_TRACE(id);
    ASSERT_EQ(help()->getTrainHelpModelByOrderId(id), nullptr);
    // The order's state and its help record change at once, before anything is sent. Only the
    // request itself waits for the gate.
    EXPECT_TRUE(manager()->makeHelpRequestForOrderId(id));
    EXPECT_EQ(manager()->getTrainOrderForId(id)->getOrderState(), kTrainOrderStateHelpRequested);
    TKTrainOrdersHelpModel* record = help()->getTrainHelpModelByOrderId(id);
    ASSERT_NE(record, nullptr) << "an order without a record gets one";
    EXPECT_EQ(record->getHelpStatus(), kHelpTypeAsked);
    // Posting was held around the ask: the build waits for the gate's next check.
    EXPECT_TRUE(fetchesTo("/train/request").empty() || std::string(id) == "4");
    // A quarter of a second is just past the gate's 0.2 s check, so one look is enough to build
    // and send the request.
    app.advanceSeconds(0.25);
    const std::vector<javaside::JavaCall> asks = fetchesTo("user/u77/train/request");
    // The call list keeps growing over the loop: one request after order "0", two after order "4".
    // This is also why the look for an empty list above can hold for "0" alone.
    ASSERT_EQ(asks.size(), std::string(id) == "0" ? 1u : 2u);
    KWRef<KWMap> body = bodyOf(asks.back());
    EXPECT_EQ(body->getStringValueForKey("cid", ""), id);
    // The changes that led to it travel with it.
    KWMap* puts = asKWMap(body->getValueForKey("put_data"));
    ASSERT_NE(puts, nullptr) << asks.back().args[1].asString();
    // The order's change is searched for as text, since the list may hold further orders; the
    // closing quote keeps an id such as "4" from matching "40".
    EXPECT_NE(json(puts->getValueForKey("train_orders")).find(std::string("\"cid\":\"") + id + "\""),
              std::string::npos);
    EXPECT_NE(puts->getValueForKey("train"), nullptr);
    // The reply has to come before the next pass, as a second request would wait in the queue
    // behind an unanswered one.
    answerCall(asks.back(), "{}");
    // The logged product follows the order's good, 3_3_1 for order "0" and 3_3_2 for order "4".
    // The quotes belong to the expected value because the field is compared as raw JSON.
    EXPECT_EQ(lastField("TRAINASKHELP", "product_id"), "\"3_3_" + std::string(id == std::string("0") ? "1" : "2") + "\"");
  }
  // The count grows with each accepted ask, so it must be 2 and not stay at 1 from the first.
  EXPECT_EQ(manager()->getTrainObject()->getHelpUsedOrderCount(), 2);
  EXPECT_TRUE(help()->getRequestQueue().empty());
  // Each ask held posting for a while; a hold left behind would keep the farm from being saved.
  EXPECT_FALSE(state()->isPostingDisabled());
}

TEST_F(TrainHelpTest, AskIsRefusedWhileVisitingOrForAnUnknownOrder) {
  loadRun(manager(), kNow - 600, {});
  // An id without an order and an empty id are both refused, so callers need not check the order
  // first.
  EXPECT_FALSE(manager()->makeHelpRequestForOrderId("9"));
  EXPECT_FALSE(manager()->makeHelpRequestForOrderId(""));
  // The neighbour's order is open, as an own order would be that can be asked for. The visit is
  // therefore the one reason left for the refusal.
  TKTrainOrdersManager* neighbours = visitRun({0});
  EXPECT_FALSE(neighbours->makeHelpRequestForOrderId("0"));
  EXPECT_EQ(neighbours->getTrainOrderForId("0")->getOrderState(), kTrainOrderStateOpen);
  EXPECT_EQ(neighbours->getTrainObject()->getHelpUsedOrderCount(), 0);
  // Half a second covers two looks of the gate, so a request that was merely held back would have
  // gone out by now.
  app.advanceSeconds(0.5);
  EXPECT_TRUE(fetchesTo("/train/request").empty());
}

TEST_F(TrainHelpTest, GateHoldsTheBuildWhilePostingIsDisabledAndRefusesASecondOwnerAction) {
  // Orders "0" and "3" already have requests and so have records to withdraw, while "1" and "2"
  // are open and can be asked for.
  loadRun(manager(), kNow - 600, {1, 0, 0, 1});
  TKTrainOrdersHelpManager* helper = help();
  // Posting is stopped before the ask and stays stopped, which keeps the gate waiting for as long
  // as the test needs. The helper is called directly, so the test alone decides when posting
  // resumes.
  state()->stopPosting();
  ASSERT_TRUE(helper->askForHelpForOrderModel(manager()->getTrainOrderForId("1")));
  EXPECT_TRUE(helper->isBusy());
  EXPECT_TRUE(helper->isGateWaiting());
  // Every other owner action is refused while one waits; a refused one changes nothing.
  EXPECT_FALSE(helper->askForHelpForOrderModel(manager()->getTrainOrderForId("2")));
  EXPECT_EQ(helper->getTrainHelpModelByOrderId("2"), nullptr);
  // The refused withdrawal must leave the record as it was, still asked, or the order would lose
  // its request without the server knowing.
  EXPECT_FALSE(helper->removeHelpRequiredTrainOrder(manager()->getTrainOrderForId("0"), false, 0));
  EXPECT_EQ(helper->getTrainHelpModelByOrderId("0")->getHelpStatus(), kHelpTypeAsked);
  KWRef<KWArray> ids = KWRef<KWArray>::adopt(KWJsonUtil::createKWArrayFromString(R"(["3"])"));
  EXPECT_FALSE(helper->cancelAllHelpsOnOrders(ids.get(), 4));
  EXPECT_NE(helper->getTrainHelpModelByOrderId("3"), nullptr);

  // Five looks of the gate pass with posting disabled, and none of them may build the request.
  app.advanceSeconds(1);
  EXPECT_TRUE(fetchesTo("/train/request").empty());
  state()->resumePosting();
  // The looks fall at multiples of 0.2 s, and the clock stands at 1.0 s. At 1.19 s nothing has
  // been looked at since posting resumed; at 1.24 s the look at 1.2 s has passed.
  app.advanceSeconds(0.19);
  EXPECT_TRUE(fetchesTo("/train/request").empty()) << "the gate looks every 0.2 s";
  app.advanceSeconds(0.05);
  ASSERT_EQ(fetchesTo("user/u77/train/request").size(), 1u);
  // The busy flag covers the wait at the gate, not the trip to the server: it is down here
  // although the request has no reply yet.
  EXPECT_FALSE(helper->isBusy());
  EXPECT_FALSE(helper->isGateWaiting());
  // With posting enabled two owner actions in a row are both built; they go one after the other.
  EXPECT_TRUE(helper->askForHelpForOrderModel(manager()->getTrainOrderForId("2")));
  EXPECT_TRUE(helper->removeHelpRequiredTrainOrder(manager()->getTrainOrderForId("0"), false, 3));
  EXPECT_EQ(helper->getTrainHelpModelByOrderId("0"), nullptr) << "a built withdrawal drops its record";
  // The unanswered ask for "1" stays in the queue until its reply, with the ask for "2" and the
  // withdrawal of "0" behind it.
  EXPECT_EQ(helper->getRequestQueue().size(), 3u);
  // Each reply takes its request off the queue and lets the next one go, so the withdrawal is sent
  // after the second ask is answered and not before.
  answerCall(fetchesTo("/train/request").back(), "{}");
  const std::vector<javaside::JavaCall> asks = fetchesTo("/train/request");
  ASSERT_EQ(asks.size(), 2u);
  EXPECT_TRUE(fetchesTo("/train/cancel").empty());
  answerCall(asks.back(), "{}");
  const std::vector<javaside::JavaCall> cancels = fetchesTo("user/u77/train/cancel");
  ASSERT_EQ(cancels.size(), 1u);
  KWRef<KWMap> body = bodyOf(cancels[0]);
  // A single withdrawal sends its id in an array too, the same form as the withdrawal of a whole
  // run. The 3 passed above arrives as gem_used.
  EXPECT_EQ(json(body->getValueForKey("train_order_cid")), R"(["0"])");
  EXPECT_EQ(body->getIntValueForKey("is_help_expired", -1), 0);
  EXPECT_EQ(json(body->getValueForKey("action_data")), R"({"gem_used":3,"is_help":false})");
  answerCall(cancels[0], "{}");
  EXPECT_TRUE(helper->getRequestQueue().empty());
}

TEST_F(TrainHelpTest, RequestQueuedWhileAPostIsInFlightGoesWhenThatPostSucceeds) {
  loadRun(manager(), kNow - 600, {});
  // The post is started and left unanswered, so the request meets a connection in use.
  state()->getGameStateHandler()->postGameState();
  // Counted after the post went out, so the comparison below covers whatever is sent on top of it.
  const size_t before = fetches();
  ASSERT_TRUE(manager()->makeHelpRequestForOrderId("2"));
  app.advanceSeconds(1);
  EXPECT_TRUE(fetchesTo("/train/request").empty()) << "nothing goes while the post runs";
  EXPECT_EQ(fetches(), before);
  // The reply to the post starts the queued request directly; the clock is not moved again.
  answer();
  ASSERT_EQ(fetchesTo("user/u77/train/request").size(), 1u);
}

TEST_F(TrainHelpTest, AcceptedFillKeepsTheRewardsLeavesTheViewItsDataAndPostsThePoints) {
  TKTrainOrdersManager* neighbours = visitRun({0, 1});
  neighbours->loadUITrain();
  // The order takes 2 of the 5 goods, which leaves the 3 checked at the end.
  ASSERT_TRUE(storage()->addItem(kGoods[0], 5));
  // The helper's id travels in the request as helper_facebook_id, so it has to be set before the
  // fill builds the body.
  state()->getUser()->setFaceBookId("fb-77");
  const int coinsBefore = coins();
  const uint64_t xpBefore = experience();
  ASSERT_TRUE(neighbours->checkAndFillOrderForOrderId("1", nullptr));
  // The fill held posting: the queue sends at its next look.
  app.advanceSeconds(0.25);
  const std::vector<javaside::JavaCall> helps = fetchesTo("user/u77/train/help");
  ASSERT_EQ(helps.size(), 1u);
  KWRef<KWMap> body = bodyOf(helps[0]);
  EXPECT_EQ(body->getStringValueForKey("helped_uid", ""), "n5");
  EXPECT_EQ(json(body->getValueForKey("train_orders")),
            R"({"cid":"1","help_status":2,"helper_facebook_id":"fb-77","helper_id":"u77","helper_name":"",)"
            R"("session_num":4})");
  // The action data holds the XP from before the fill, although the fill adds its 4 at once. That
  // older value is what a refusal can bring back.
  EXPECT_EQ(json(body->getValueForKey("action_data")),
            R"({"gem_used":0,"is_help":true,"user_level":2,"user_xps":)" + std::to_string(xpBefore) + "}");

  answerCall(helps[0], R"({"action_data": {"is_help": true, "user_level": 2, "user_xps": 150}})");
  TKTrainOrderModel* order = neighbours->getTrainOrderForId("1");
  EXPECT_EQ(order->getOrderState(), kTrainOrderStateFilledWithHelp);
  EXPECT_EQ(order->getHelpingUserId(), "u77");
  // The reply's level and XP are kept under the order's id for the view, with is_help dropped.
  EXPECT_EQ(json(neighbours->getResponseDataAfterHelpDone()), R"({"1":{"user_level":2,"user_xps":150}})");
  EXPECT_EQ(coins(), coinsBefore + 20);
  // The user's own XP is the local sum, the old value plus the order's 4. The reply's 150 goes to
  // the view's data.
  EXPECT_EQ(experience(), xpBefore + 4);
  EXPECT_EQ(storage()->getCountForKey(kGoods[0]), 3);
  // The points go out once the fill is accepted; the refused fills below expect no such call.
  EXPECT_EQ(fetchesTo("/rank/post_points").size(), 1u);
  ASSERT_EQ(events("TRAINHELP").size(), 1u);
  EXPECT_NE(events("TRAINHELP")[0].find("n5"), std::string::npos);
  // The record of what was given is needed for an undo alone, so a settled fill leaves none
  // behind.
  EXPECT_EQ(neighbours->getHelpManager()->getNeighbourFillForOrderId("1"), nullptr);
  app.advanceSeconds(0.1);
}

TEST_F(TrainHelpTest, RefusedFillGivesBackWhatItGaveOnceAndTakesTheServersOrder) {
  // Both orders start with a request (state 1) and order "1" is filled, which makes it 4. A
  // helped_info of run 9 against the loaded run 4 moves the untouched order "0" to 6. One for
  // another order, one that does not read or one that is no map leaves both orders as they were.
  const struct {
    const char* name;
    int code;
    const char* response;
    int order0;  // the states after the reply
    int order1;
    // True for the replies whose action data carries user_level and user_xps. Without them the
    // goods, coins and points still come back, but the XP keeps the 4 of the fill.
    bool levelBack;  // level and XP from the reply
  } cases[] = {
      {"1015, another run", 1015,
       R"({"action_data": {"is_help": true, "user_level": 2, "user_xps": %XP%, "gem_used": 0,)"
       R"( "helped_info": {"state": 4, "meta_id": "3_3_1", "cid": "1", "session_num": 9, "count": 2,)"
       R"( "reward_xps": 4, "reward_coins": 20, "reward_train_points": 1}}})",
       6, 4, true},
      {"1015, no action data", 1015, "{}", 1, 4, false},
      {"1013, the same run: the server's order", 1013,
       R"({"action_data": {"is_help": true, "user_level": 2, "user_xps": %XP%,)"
       R"( "helped_info": {"state": 4, "meta_id": "3_3_1", "cid": "1", "session_num": 4, "count": 2,)"
       R"( "reward_xps": 4, "reward_coins": 20, "reward_train_points": 1, "helper_id": "u3"}}})",
       1, 4, true},
      {"1013, action data no map", 1013, R"({"action_data": [1]})", 1, 4, false},
      {"1015, helped_info no map", 1015, R"({"action_data": {"is_help": true, "helped_info": "x"}})", 1, 4, false},
      {"1015, helped_info of another order", 1015,
       R"({"action_data": {"is_help": true, "helped_info": {"state": 0, "meta_id": "3_3_1", "cid": "0",)"
       R"( "session_num": 4, "count": 2, "reward_xps": 4, "reward_coins": 20, "reward_train_points": 1}}})",
       1, 4, false},
      {"1015, helped_info that does not read", 1015,
       R"({"action_data": {"is_help": true, "helped_info": {"state": 0, "cid": "1", "session_num": 4}}})", 1, 4,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the calls of the case before, so that exactly one help request can be expected in each
    // case.
    script().clearCalls();
    TKTrainOrdersManager* neighbours = visitRun({1, 1});
    ASSERT_TRUE(storage()->addItem(kGoods[0], 2));
    const int goodsBefore = storage()->getCountForKey(kGoods[0]);
    const int coinsBefore = coins();
    const uint32_t pointsBefore = trainPoints();
    const uint64_t xpBefore = experience();
    ASSERT_TRUE(neighbours->checkAndFillOrderForOrderId("1", nullptr));
    // The fill pays before any reply, which is why a refusal has something to take back.
    ASSERT_EQ(experience(), xpBefore + 4);
    app.advanceSeconds(0.25);
    std::string response = c.response;
    // The XP of the moment goes into the reply at run time, since cases without a level in the
    // reply leave 4 more for the next one.
    const size_t at = response.find("%XP%");
    if (at != std::string::npos) response.replace(at, 4, std::to_string(xpBefore));
    const std::vector<javaside::JavaCall> helps = fetchesTo("/train/help");
    ASSERT_EQ(helps.size(), 1u);
    refuseCall(helps[0], c.code, response);
    EXPECT_EQ(storage()->getCountForKey(kGoods[0]), goodsBefore);
    EXPECT_EQ(coins(), coinsBefore);
    EXPECT_EQ(trainPoints(), pointsBefore);
    EXPECT_EQ(experience(), c.levelBack ? xpBefore : xpBefore + 4);
    EXPECT_EQ(state()->getUser()->getLevel(), 2);
    EXPECT_EQ(neighbours->getTrainOrderForId("0")->getOrderState(), c.order0);
    EXPECT_EQ(neighbours->getTrainOrderForId("1")->getOrderState(), c.order1);
    // The case is picked by the words in its name, so renaming it would silently drop this check.
    // Its helper "u3" proves that the order was replaced by the server's.
    if (std::string(c.name).find("same run") != std::string::npos) {
      EXPECT_EQ(neighbours->getTrainOrderForId("1")->getHelpingUserId(), "u3");
    }
    EXPECT_TRUE(fetchesTo("/rank/post_points").empty());
    // A second refusal of the same fill gives nothing more.
    neighbours->updateOrderOnServerCallDone("1", false, nullptr, kHelpRequestDoHelp, kHelpRequestRefused1015);
    EXPECT_EQ(storage()->getCountForKey(kGoods[0]), goodsBefore);
    EXPECT_EQ(coins(), coinsBefore);
    // The refusal must also end the hold the fill put on posting; a moment passes first, so a
    // release in a later frame counts too.
    app.advanceSeconds(0.1);
    EXPECT_FALSE(state()->isPostingDisabled());
    // Leaves the neighbour's farm, so the next case loads the visit and its two requested orders
    // anew.
    state()->resetNeighborGameState();
    state()->setGameMode(kGameModeOwnFarm);
    // The undo took the neighbour's fill; the next case starts from the barn as it is.
    storage()->consumeItemForKey(kGoods[0], storage()->getCountForKey(kGoods[0]), engine::Point());
  }
}

TEST_F(TrainHelpTest, FillRefusedWith1014ShowsTheBubbleAtTheScreenCentre) {
  TKTrainOrdersManager* neighbours = visitRun({1});
  ASSERT_TRUE(storage()->addItem(kGoods[0], 2));
  // The position before any error is (-1, -1), so a change from it shows that the bubble was
  // placed.
  const engine::Point unset(-1, -1);
  EXPECT_EQ(neighbours->getHelpManager()->getErrorPosition(), unset);
  ASSERT_TRUE(neighbours->checkAndFillOrderForOrderId("0", nullptr));
  app.advanceSeconds(0.25);
  // at(0) throws when no request went out, which fails the test instead of reading past the end of
  // the list.
  refuseCall(fetchesTo("/train/help").at(0), 1014, "{}");
  TKTrainOrdersHelpManager* helper = neighbours->getHelpManager();
  EXPECT_EQ(helper->getErrorText(), KWLocaleManager::sharedInstance()->getValueForKey("TRAIN_ORDER_ALREADY_FILLED"));
  EXPECT_NE(helper->getErrorPosition(), unset);
  EXPECT_EQ(storage()->getCountForKey(kGoods[0]), 2) << "the refused fill's goods are back";
  app.advanceSeconds(0.1);
}

TEST_F(TrainHelpTest, TwoFillsInFlightAreEachSettledOnTheirOwnOrder) {
  TKTrainOrdersManager* neighbours = visitRun({1, 1});
  // Each fill takes 2, so the 4 goods just cover both, and the 2 found after the first refusal are
  // exactly those of order "0".
  ASSERT_TRUE(storage()->addItem(kGoods[0], 4));
  const int coinsBefore = coins();
  ASSERT_TRUE(neighbours->checkAndFillOrderForOrderId("0", nullptr));
  ASSERT_TRUE(neighbours->checkAndFillOrderForOrderId("1", nullptr));
  ASSERT_EQ(neighbours->getHelpManager()->getRequestQueue().size(), 2u);
  app.advanceSeconds(0.25);
  std::vector<javaside::JavaCall> helps = fetchesTo("/train/help");
  ASSERT_EQ(helps.size(), 1u) << "one request at a time";
  // The first reply refuses the first fill, though the latest action is the second.
  refuseCall(helps[0], 1015, "{}");
  // The refused order stays filled, because the reply brought no order to put in its place. Only
  // what the fill gave is undone: 40 coins for both become 20.
  EXPECT_EQ(neighbours->getTrainOrderForId("0")->getOrderState(), kTrainOrderStateFilledWithHelp);
  EXPECT_EQ(coins(), coinsBefore + 20);
  EXPECT_EQ(storage()->getCountForKey(kGoods[0]), 2);
  // A refusal frees the queue just as an acceptance does, so the second request follows at once.
  helps = fetchesTo("/train/help");
  ASSERT_EQ(helps.size(), 2u);
  EXPECT_NE(helps[1].args[1].asString().find(R"("cid":"1")"), std::string::npos);
  answerCall(helps[1], R"({"action_data": {"is_help": true, "user_level": 2, "user_xps": 10}})");
  // Only the accepted order has data for the view; the refused order "0" leaves no entry.
  EXPECT_EQ(json(neighbours->getResponseDataAfterHelpDone()), R"({"1":{"user_level":2,"user_xps":10}})");
  EXPECT_EQ(coins(), coinsBefore + 20);
  app.advanceSeconds(0.1);
}

TEST_F(TrainHelpTest, LoadAfterTheStationTimeWithdrawsTheRequestsAndPlacesTheTrainAfterTheReply) {
  introDone();
  // The train arrived 79200 s ago, past its 72000 s at the station. Orders "1" and "2" still have
  // requests, while order "0" in state 3 has none to withdraw.
  loadRun(manager(), kNow - 72000 - 2 * kHour, {3, 1, 1});
  manager()->resetTrainUI();
  manager()->loadUITrain();
  EXPECT_EQ(manager()->getTrainObject()->getTrainSessionNum(), 5) << "the next run is made first";
  EXPECT_EQ(manager()->getTrainMoveType(), kTrainMoveTypeOverAtLoad);
  // The view need not exist at this point, so it is checked before it is asked.
  EXPECT_FALSE(manager()->getTrainView() && manager()->getTrainView()->isArrivalArmed()) << "not placed yet";
  const std::vector<javaside::JavaCall> cancels = fetchesTo("user/u77/train/cancel");
  ASSERT_EQ(cancels.size(), 1u);
  KWRef<KWMap> body = bodyOf(cancels[0]);
  EXPECT_EQ(json(body->getValueForKey("train_order_cid")), R"(["1","2"])");
  EXPECT_EQ(body->getIntValueForKey("is_help_expired", -1), 0);
  // The withdrawal names run 4, the one the requests belong to, although the train already counts
  // run 5. Reading the number from the train at this point would withdraw from the wrong run.
  EXPECT_EQ(body->getIntValueForKey("session_num", -1), 4);
  answerCall(cancels[0], "{}");
  EXPECT_EQ(manager()->getTrainMoveType(), kTrainMoveTypeSettled);
  // The reply settles the move, but the train is placed on a later frame, so the clock has to move
  // a little.
  app.advanceSeconds(0.05);
  ASSERT_NE(manager()->getTrainView(), nullptr);
  EXPECT_TRUE(manager()->getTrainView()->isArrivalArmed());
}

TEST_F(TrainHelpTest, VisitAfterTheStationTimeExpiresTheRequestsOnTheNeighboursPath) {
  TKTrainOrdersManager* neighbours = visitRun({1, 0, 1}, kNow - 72000 - kHour);
  KWRef<KWArray> ids = KWRef<KWArray>::adopt(neighbours->getHelpRequiredOrdersR());
  // release() passes the array on to the call, so ids must not be used after this line.
  ASSERT_TRUE(neighbours->sendCancelAllhelpRequestToServer(false, 4, true, false, ids.release()));
  // The orders expire at once, without waiting for the reply.
  EXPECT_EQ(neighbours->getTrainOrderForId("0")->getOrderState(), kTrainOrderStateHelpExpired);
  EXPECT_EQ(neighbours->getTrainOrderForId("2")->getOrderState(), kTrainOrderStateHelpExpired);
  // The path names the farm's owner n5, not the visitor, and is_help_expired is 1 where the
  // owner's own withdrawal sends 0.
  const std::vector<javaside::JavaCall> cancels = fetchesTo("user/n5/train/cancel");
  ASSERT_EQ(cancels.size(), 1u);
  EXPECT_EQ(bodyOf(cancels[0])->getIntValueForKey("is_help_expired", -1), 1);
  answerCall(cancels[0], "{}");
  EXPECT_EQ(neighbours->getTrainMoveType(), kTrainMoveTypeSettled);
  // Ids without records send nothing.
  KWRef<KWArray> unknown = KWRef<KWArray>::adopt(KWJsonUtil::createKWArrayFromString(R"(["7", ""])"));
  EXPECT_FALSE(neighbours->getHelpManager()->cancelAllHelpsOnOrders(unknown.get(), 4));
}

TEST_F(TrainHelpTest, WallPostOfARequestFillsItsFooterWithoutUsingItAsAFormat) {
  // The footer has a %s to fill in; the other texts are single letters, so a mix-up of the
  // arguments would show.
  const std::string texts = app.writeFile(
      "texts.json", R"({"TREE_REVIVE_FACEBOOK_POST_FOOTER":"Play %s","TRAIN_ORDER_HELP_FACEBOOK_POST_TITLE":"T",)"
                    R"("TRAIN_ORDER_HELP_FACEBOOK_POST_MESSAGE":"M"})");
  KWLocaleManager::sharedInstance()->configure(texts);
  loadRun(manager(), kNow - 600, {1});
  const std::string picture = TKGameConstants::sharedGameConstants()->getFacebookIconsUrl() + "3_3_1.png";
  // Without the partner SDK the social wrapper posts footer, title, message, picture.
  ASSERT_FALSE(VGGameConfig::sharedInstance()->isTesseraIntegrated());
  {
    manager()->postMessageOnFacebookWall("9");
    EXPECT_TRUE(script().calls("postMsgToFacebookWall").empty()) << "no order, no post";
    manager()->postMessageOnFacebookWall("0");
    const javaside::JavaCall post = script().last("postMsgToFacebookWall");
    ASSERT_EQ(post.args.size(), 4u);
    // rfind with position 0 tests for the start of the text: the words before the placeholder
    // stay, and the %s itself must be gone.
    EXPECT_EQ(post.args[0].asString().rfind("Play ", 0), 0u);
    EXPECT_EQ(post.args[0].asString().find("%s"), std::string::npos) << "the footer is filled";
    EXPECT_EQ(post.args[1].asString(), "T");
    EXPECT_EQ(post.args[2].asString(), "M");
    EXPECT_EQ(post.args[3].asString(), picture);
  }
  // The locale manager is shared by the whole test program, so it is dropped here to keep these
  // three texts out of later tests.
  KWLocaleManager::purgeSharedInstance();
}

}  // namespace
}  // namespace traintest
