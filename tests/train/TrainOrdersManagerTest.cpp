// The train orders manager against the scripted Java side: its constants, when it asks for the
// orders and whose, the reply grouped by product, the tries of its two requests, the neighbours'
// help arriving as server updates, and the order logs of the analytics event.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Classes/Backend/Models/TKTrainOrderModel.h"
#include "Classes/UI/TrainOrders/TKTrainOrdersHandler.h"
#include "Classes/UI/TrainOrders/TKTrainOrdersHelpManager.h"
#include "Classes/UI/TrainOrders/TKTrainOrdersHelpModel.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "TrainFixture.h"
#include "services/analytics/TKAnalyticsHooks.h"

namespace traintest {
namespace {

// Builds the JSON text of one order as a server reply carries it. State 0 is an open order and
// state 1 one whose help was asked for. The arguments are pasted in unescaped, so they must hold
// no quotes. The rewards are fixed at 4 XP and 20 coins, figures that the order log test repeats
// in its expected text.
std::string order(const char* cid, const char* product, int state = 0, int count = 2) {
  return std::string(R"({"state": )") + std::to_string(state) + R"(, "meta_id": ")" + product + R"(", "cid": ")" + cid +
         R"(", "user_id": "u77", "session_num": 3, "count": )" + std::to_string(count) +
         R"(, "reward_xps": 4, "reward_coins": 20, "reward_train_points": 1})";
}

// The returned reference lives to the end of the full expression, so `list(...).get()` can be
// passed straight into a call. A pointer kept beyond that statement would need the reference to be
// held in a variable.
KWRef<KWArray> list(const std::string& json) { return KWRef<KWArray>::adopt(KWJsonUtil::createKWArrayFromString(json)); }

// A value that is neither map nor array becomes "(none)", so a missing list shows up as a readable
// mismatch in a comparison.
std::string text(KWObject* value) {
  if (auto* map = asKWMap(value)) return KWJsonUtil::getStringFromMap(map);
  if (auto* array = asKWArray(value)) return KWJsonUtil::getStringFromArray(array);
  return "(none)";
}

class TrainOrdersManagerTest : public TrainTest {
 protected:
  // Unlocks trains at level 2 and makes the player level 2.
  void unlock() {
    useConstants(R"({"train_unlockLevel": 2})");
    setLevel(2);
  }
  // Matches a part of the URL that names no user, so loads for the player and for a neighbour are
  // both counted.
  std::vector<javaside::JavaCall> orderLoads() { return fetchesTo("/train/orders"); }
};

// Each getter is read three times: without a row, with a row that lacks its key, and with a row
// that holds every key. The first two must give the same fallback.
TEST_F(TrainOrdersManagerTest, ConstantsReadTheRowAndFallBackToTheirDefaults) {
  struct Case {
    const char* key;
    // Integer and fractional getters are all widened to double so that one table can hold them.
    // The largest value here, 1500000000, is still exact as a double.
    std::function<double()> get;
    double fallback;
    const char* value;  // in the row
    double read;
  };
  TKTrainOrdersManager* m = manager();
  // The values differ from the fallbacks, so a getter that ignores the row fails the last pass.
  // The final case has 0 in the row against a fallback of 15: a zero that is present must be kept,
  // not taken for a missing value.
  const Case cases[] = {
      {"train_unlockLevel", [m] { return m->getTrainUnlockLevel(); }, 500, "4", 4},
      {"train_base_points", [m] { return m->getTrainBasePoints(); }, 0, "30", 30},
      {"train_shortcut_cost", [m] { return m->getTrainShortcutCost(); }, 1, "6", 6},
      {"xp_scale_factor_min", [m] { return m->getXpScaleFactorMin(); }, 0, "0.5", 0.5},
      {"xp_scale_factor_max", [m] { return m->getXpScaleFactorMax(); }, 0, "1.5", 1.5},
      {"max_help_orders_limit", [m] { return m->getMaxHelpOrdersLimit(); }, 0, "3", 3},
      {"train_order_min_rate", [m] { return m->getTrainOrderRateMin(); }, 0, "0.25", 0.25},
      {"train_order_max_rate", [m] { return m->getTrainOrderRateMax(); }, 0, "0.75", 0.75},
      {"train_bonus_time_factor", [m] { return m->getTrainBonusTimeFactor(); }, 3600, "60", 60},
      {"no_of_frieght_cars", [m] { return m->getNoOfFrieghtTrainCars(); }, 3, "2", 2},
      {"train_order_start_time", [m] { return m->getTrainOrderStartTime(); }, 1388534400, "1500000000", 1500000000},
      {"train_arrival_interval", [m] { return m->getTrainArrivalInterval(); }, 14400, "600", 600},
      {"train_on_station_interval", [m] { return m->getTrainOnStationInterval(); }, 72000, "900", 900},
      {"train_points_factor_for_help", [m] { return m->getTrainPointsFactorForHelp(); }, 0, "0.5", 0.5},
      {"leadeboard_display_user_limit", [m] { return m->getLeaderboardDisplayUserLimit(); }, 10, "20", 20},
      {"item_max_quantity", [m] { return m->getItemMaxQuantityLimit(); }, 15, "0", 0},
  };
  std::string row = "{";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_DOUBLE_EQ(c.get(), c.fallback) << "no constants row";
    // The row holds only its opening brace before the first pair, so its size is 1 and no comma is
    // added. After two cases it reads {"train_unlockLevel": 4, "train_base_points": 30, and the
    // closing brace is added only when the row is put to use.
    row += std::string(row.size() > 1 ? ", " : "") + "\"" + c.key + "\": " + c.value;
  }
  useConstants(R"({"other": 1})");
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.get(), c.fallback) << c.key << " missing from the row";
  // The access map is freed before the second row goes in, as the last pass has to read the new
  // values and not the row that held only "other".
  VGObject::freeAccessMap();
  useConstants(row + "}");
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.get(), c.read) << c.key;
}

// The unlock level is inclusive: with 3 in the row, level 2 is refused and level 3 accepted.
// Without a row the same edge lies between 499 and 500.
TEST_F(TrainOrdersManagerTest, OrdersAreAskedForFromTheUnlockLevel) {
  struct Case {
    const char* name;
    const char* constants;  // null: no constants row
    int level;
    bool enabled;
  };
  const Case cases[] = {
      {"no row: trains unlock at 500", nullptr, 499, false},
      {"no row, level 500", nullptr, 500, true},
      {"below the unlock level", R"({"train_unlockLevel": 3})", 2, false},
      {"at the unlock level", R"({"train_unlockLevel": 3})", 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from a freed map, so the null cases really run without a row and don't
    // inherit the constants of the case before.
    VGObject::freeAccessMap();
    if (c.constants) useConstants(c.constants);
    setLevel(c.level);
    script().clearCalls();
    // A new manager per case keeps the loading flag of an earlier request out of this one.
    engine::RefPtr<TKTrainOrdersManager> train = engine::RefPtr<TKTrainOrdersManager>::adopt(new TKTrainOrdersManager());
    EXPECT_EQ(train->isTrainOrdersEnabled(), c.enabled);
    train->sendServerCallToLoadOrders();
    // A locked train must neither send the request nor raise the flag, since no reply would come
    // to lower it again.
    EXPECT_EQ(train->isLoadingOrders(), c.enabled);
    ASSERT_EQ(orderLoads().size(), c.enabled ? 1u : 0u);
    if (c.enabled) {
      EXPECT_EQ(lastUrl(), std::string(postingtests::kGameServer) + "user/u77/train/orders");
    }
  }
}

TEST_F(TrainOrdersManagerTest, VisitAsksForTheNeighboursOrdersAndABotFarmForNone) {
  unlock();
  state()->setGameMode(kGameModeVisitingNeighbour);
  // The test takes a "following" value of 0 for a real neighbour and 2 for a bot farm, which has
  // no orders to ask for.
  for (int following : {0, 2}) {
    SCOPED_TRACE(following);
    script().clearCalls();
    KWRef<KWMap> reply = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(
        R"({"data": {"user": {"cid": "n5", "coins": 50, "bucks": 5, "level": 9, "obj_max_id": 12,)"
        R"( "tutorial_step": 27, "tutorial_substep": 0, "updated": 1700000000, "vouchers_ts": 1700000100,)"
        R"( "language": "en"}, "following": )" + std::to_string(following) +
        "}}"));
    // Nothing below asks for orders explicitly: loading the neighbour's state is what sends the
    // request, and the fetch count checks that.
    ASSERT_TRUE(state()->loadGameStateFromServer(reply.get())) << os::testing::logText();
    TKTrainOrdersManager* neighbours = state()->getTrainOrdersManager();
    ASSERT_NE(neighbours, manager());
    EXPECT_EQ(neighbours->isTrainOrdersEnabled(), following == 0) << "the player's own level counts";
    ASSERT_EQ(orderLoads().size(), following == 0 ? 1u : 0u);
    if (following == 0) {
      // The URL must carry the neighbour's id n5 from the reply, not the player's own u77.
      EXPECT_EQ(lastUrl(), std::string(postingtests::kGameServer) + "user/n5/train/orders");
    }
    // The neighbour's state is dropped on each turn, so the second reply is loaded afresh and its
    // manager owes nothing to the first.
    state()->resetNeighborGameState();
  }
  state()->setGameMode(kGameModeOwnFarm);
}

TEST_F(TrainOrdersManagerTest, ReplyGroupsTheOrdersByProductAndDropsBrokenOnes) {
  unlock();
  manager()->sendServerCallToLoadOrders();
  // Six entries go in: two orders of 3_3_1, a requested order of 3_3_2, one with a count of -1, a
  // map without most fields, and a bare number. Only the first three may survive, and a broken
  // entry must not stop the others from being read.
  answer("[" + order("0", "3_3_1") + ", " + order("1", "3_3_1") + ", " + order("3", "3_3_2", 1) + ", " +
         order("4", "3_3_2", 0, -1) + R"(, {"cid": "5", "meta_id": "3_3_2"}, 7])");
  EXPECT_FALSE(manager()->isLoadingOrders());
  KWMap* orders = manager()->getOrdersMap();
  ASSERT_NE(orders, nullptr);
  // The map is keyed by product, so three kept orders make two entries.
  EXPECT_EQ(orders->count(), 2);
  KWArray* first = asKWArray(orders->getValueForKey("3_3_1"));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->count(), 2) << "two orders of one product share its list";
  EXPECT_EQ(asKWArray(orders->getValueForKey("3_3_2"))->count(), 1) << "the negative count and the short map go";
  for (const char* id : {"0", "1", "3"}) {
    TKTrainOrderModel* found = manager()->getTrainOrderForId(id);
    ASSERT_NE(found, nullptr) << id;
    EXPECT_EQ(found->getOrderId(), id);
  }
  EXPECT_EQ(manager()->getTrainOrderForId("4"), nullptr);
  EXPECT_EQ(manager()->getTrainOrderForId(""), nullptr);
  // The number in the log is the zero-based place in the reply, not the order id: place 3 holds
  // the order with cid "4", whose count is negative.
  EXPECT_TRUE(os::testing::logContains("order 3 of the reply is dropped"));
  // The requested order got its help record.
  ASSERT_NE(manager()->getHelpManager(), nullptr);
  TKTrainOrdersHelpModel* record = manager()->getHelpManager()->getTrainHelpModelByOrderId("3");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->getHelpStatus(), kHelpTypeAsked);
  // Of the three kept orders only "3" came with state 1, so open orders get no help record.
  EXPECT_EQ(manager()->getHelpManager()->getHelpItems()->count(), 1);
}

TEST_F(TrainOrdersManagerTest, ReplyWithoutOrdersKeepsTheOrdersHeld) {
  unlock();
  ASSERT_TRUE(manager()->loadArrayFromServer(list("[" + order("0", "3_3_1") + "]").get()));
  // The pointer itself is kept for comparison, so a map that was rebuilt with equal contents would
  // fail the test too.
  KWMap* held = manager()->getOrdersMap();
  // An empty array, a map and a bare number all count as a reply without orders. Each still ends
  // the request, so the loading flag goes down although the held orders stay.
  for (const char* reply : {"[]", R"({"cid": "0"})", "7"}) {
    SCOPED_TRACE(reply);
    manager()->sendServerCallToLoadOrders();
    answer(reply);
    EXPECT_FALSE(manager()->isLoadingOrders());
    EXPECT_EQ(manager()->getOrdersMap(), held);
    EXPECT_TRUE(os::testing::logContains("Train Orders Parsing Fail"));
  }
  // A reply whose every order fails leaves an empty map: the train has orders, none usable.
  manager()->sendServerCallToLoadOrders();
  answer(R"([{"cid": "0"}])");
  ASSERT_NE(manager()->getOrdersMap(), nullptr);
  // A map that exists is no proof of usable orders, which is why this is asked separately from the
  // null check.
  EXPECT_FALSE(manager()->isOrdersGenerated());
}

// Codes 1013 to 1016 are final answers, so a second try is pointless and one fetch is expected.
// Code 1500 and a failed network may pass, so they get three tries in all, the first included.
TEST_F(TrainOrdersManagerTest, RefusalsEndARequestAndOtherFailuresAreTriedThreeTimes) {
  unlock();
  const struct {
    const char* name;
    int code;  // 0: the network fails
    size_t tries;
  } cases[] = {
      {"1013", 1013, 1}, {"1014", 1014, 1}, {"1015", 1015, 1}, {"1016", 1016, 1}, {"1500", 1500, 3}, {"network", 0, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both requests follow the same rule for tries, so every failure is run against the load and
    // then against the points post.
    for (bool points : {false, true}) {
      script().clearCalls();
      if (points) {
        manager()->postTrainPointsToServer();
      } else {
        manager()->sendServerCallToLoadOrders();
      }
      // Each failure is answered to the latest try; a try again shows as a new fetch.
      for (size_t before = 0, round = 0; round < 5 && script().count("fetch") > before; ++round) {
        before = script().count("fetch");
        if (c.code) {
          refuse(c.code);
        } else {
          failNetwork();
        }
      }
      EXPECT_EQ(fetchesTo(points ? "/rank/post_points" : "/train/orders").size(), c.tries) << (points ? "post" : "load");
      if (!points) {
        EXPECT_TRUE(manager()->isLoadingOrders()) << "a load given up leaves the flag up";
      }
    }
  }
}

// Both requests are in flight together and are answered out of order, the post first. Each reply
// must reach its own request.
TEST_F(TrainOrdersManagerTest, PointsPostDuringALoadLetsTheLoadFinish) {
  unlock();
  manager()->sendServerCallToLoadOrders();
  manager()->postTrainPointsToServer();
  ASSERT_EQ(orderLoads().size(), 1u);
  const std::vector<javaside::JavaCall> posts = fetchesTo("u77/rank/post_points");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(lastBodyText(), R"({"points":0})");
  // The calls are answered by record and not as "the latest", because the test depends on which
  // request gets which reply. The end of the post must leave the load's flag alone.
  answerCall(posts[0], "{}");
  EXPECT_TRUE(manager()->isLoadingOrders());
  answerCall(orderLoads()[0], "[" + order("0", "3_3_1") + "]");
  EXPECT_FALSE(manager()->isLoadingOrders());
  EXPECT_NE(manager()->getTrainOrderForId("0"), nullptr);
}

TEST_F(TrainOrdersManagerTest, HelpUpdatesFillOnlyRequestedOrdersFromAWholeRecord) {
  struct Case {
    const char* name;
    int orderState;  // 1 makes its help record
    const char* update;
    tk_kTrainOrderState after;
  };
  // Only the first update has an order id, a help_status of 2 and a requested order to go to. The
  // 4 in the third case is a help status, a different scale from the order state 4 checked further
  // down.
  const Case cases[] = {
      {"requested and helped",
       1, R"({"cid": "3", "help_status": 2, "helper_id": "f9", "helper_name": "Fay", "helper_facebook_id": "fb9"})",
       kTrainOrderStateFilledWithHelp},
      {"no help_status", 1, R"({"cid": "3", "helper_id": "f9", "helper_name": "Fay"})", kTrainOrderStateHelpRequested},
      {"status other than helped", 1, R"({"cid": "3", "help_status": 4, "helper_id": "f9"})",
       kTrainOrderStateHelpRequested},
      {"not requested", 0, R"({"cid": "3", "help_status": 2, "helper_id": "f9"})", kTrainOrderStateOpen},
      {"no cid", 1, R"({"help_status": 2, "helper_id": "f9"})", kTrainOrderStateHelpRequested},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Pending records are cleared for each case, so the list counted below holds only what this
    // case wrote.
    TKDeltaManager::sharedDeltaManager()->resetDelta();
    engine::RefPtr<TKTrainOrdersManager> train = engine::RefPtr<TKTrainOrdersManager>::adopt(new TKTrainOrdersManager());
    // This update comes before there are orders, so it may record nothing yet. It is not lost: it
    // waits and is applied by the load below, so in the first case the order is already filled
    // when the same update is sent again.
    train->handleServerUpdates(list(std::string("[") + c.update + "]").get());
    EXPECT_EQ(pendingList("train_orders"), nullptr) << "no orders yet: nothing";
    ASSERT_TRUE(train->loadArrayFromServer(list("[" + order("3", "3_3_1", c.orderState) + "]").get()));
    // The 7 in front is not a map. It must be skipped without keeping the update behind it from
    // being handled.
    train->handleServerUpdates(list(std::string("[7, ") + c.update + "]").get());
    TKTrainOrderModel* updated = train->getTrainOrderForId("3");
    ASSERT_NE(updated, nullptr);
    EXPECT_EQ(updated->getOrderState(), c.after);
    const bool changed = c.after == kTrainOrderStateFilledWithHelp;
    // An update that is turned down leaves no trace, so the helper's id stays empty even where the
    // update named f9.
    EXPECT_EQ(updated->getHelpingUserId(), changed ? "f9" : "");
    KWArray* recorded = pendingList("train_orders");
    // Without changes the list may not exist at all, which counts as zero records here.
    EXPECT_EQ(recorded ? recorded->count() : 0, changed ? 1 : 0);
    if (changed) {
      EXPECT_EQ(updated->getHelpingUserName(), "Fay");
      EXPECT_EQ(updated->gethelperFbUid(), "fb9");
      EXPECT_EQ(asKWMap(recorded->getValueAtIndex(0))->getIntValueForKey("state", 0), 4);
      // A second update finds the record helped already.
      train->handleServerUpdates(list(std::string("[") + c.update + "]").get());
      EXPECT_EQ(pendingList("train_orders")->count(), 1);
    }
  }
}

// The post reply that reports a friend's help may come before the orders: the help waits for
// them instead of being lost, and every update that is dropped says which and why.
TEST_F(TrainOrdersManagerTest, HelpBeforeTheOrdersWaitsAndEveryDroppedUpdateIsNamed) {
  TKDeltaManager::sharedDeltaManager()->resetDelta();
  os::testing::clearLog();
  engine::RefPtr<TKTrainOrdersManager> train = engine::RefPtr<TKTrainOrdersManager>::adopt(new TKTrainOrdersManager());
  const char* helped = R"({"cid": "3", "help_status": 2, "helper_id": "f9", "helper_name": "Fay"})";
  // The manager has no orders at this point, so the update can only be put aside. The load further
  // down has to apply it without being asked.
  train->handleServerUpdates(list(std::string("[") + helped + "]").get());
  EXPECT_TRUE(os::testing::logContains("1 help updates wait for the train orders"));
  ASSERT_TRUE(train->loadArrayFromServer(list("[" + order("3", "3_3_1", 1) + "]").get()));
  EXPECT_EQ(train->getTrainOrderForId("3")->getOrderState(), kTrainOrderStateFilledWithHelp);
  EXPECT_EQ(train->getTrainOrderForId("3")->getHelpingUserName(), "Fay");

  struct Case {
    const char* update;
    const char* logged;
  };
  // The cases run against the one manager, whose order 3 was filled above. That is why the last
  // case, the very update that worked before, is now refused as help not asked for.
  const Case cases[] = {
      {"7", "help update 0 is no map; skipped"},
      {R"({"help_status": 2})", "a help update without an order id; skipped"},
      {R"({"cid": "8", "help_status": 2})", "the help update of order 8 names no order of this train"},
      {helped, "the help update of order 3 comes for help not asked"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.update);
    // The log is cleared before each update so that the text found belongs to this one.
    os::testing::clearLog();
    train->handleServerUpdates(list(std::string("[") + c.update + "]").get());
    EXPECT_TRUE(os::testing::logContains(c.logged));
  }
}

TEST_F(TrainOrdersManagerTest, OrderLogsHoldTheFirstOrderOfEachProductByKey) {
  KWRef<KWMap> logs = KWMakeRef<KWMap>();
  manager()->populateOrderLogs(logs.get());
  EXPECT_EQ(logs->count(), 0) << "no orders, no list";
  // The reply puts 3_3_2 before 3_3_1, yet the log must list 3_3_1 first, because it goes by
  // product key. Order "1" shares 3_3_1 with order "0" and must not appear: the product_num is 1
  // from the first order, not its 2.
  ASSERT_TRUE(manager()->loadArrayFromServer(
      list("[" + order("3", "3_3_2", 0, 5) + ", " + order("0", "3_3_1", 0, 1) + ", " + order("1", "3_3_1") + "]").get()));
  manager()->populateOrderLogs(logs.get());
  const std::string expected = R"([{"coins_reward":20,"product_id":"3_3_1","product_num":1,"xp_reward":4},)"
                               R"({"coins_reward":20,"product_id":"3_3_2","product_num":5,"xp_reward":4}])";
  EXPECT_EQ(text(logs->getValueForKey("train_orders")), expected);
  // The analytics event's list comes from the same logs.
  KWRef<KWArray> hooked = KWRef<KWArray>::adopt(TKAnalyticsHooks::shared().farmListR("train_orders"));
  EXPECT_EQ(text(hooked.get()), expected);
}

// Dummy orders are added to a map that is already there and never create one, so calling this
// before a reply changes nothing.
TEST_F(TrainOrdersManagerTest, DummyOrdersGoOnlyIntoAnOrdersMap) {
  manager()->loadDummyOrders();
  EXPECT_EQ(manager()->getOrdersMap(), nullptr);
  // The only entry is broken, so this load gives an empty map, and every order found afterwards
  // must be a dummy.
  ASSERT_TRUE(manager()->loadArrayFromServer(list(R"([{"cid": "x"}])").get()));
  manager()->loadDummyOrders();
  // The amounts grow with the index: dummy "2" has a count of 3, 6 XP and 9 coins, and its
  // helper's name is the text "2".
  for (int i = 0; i < 5; ++i) {
    TKTrainOrderModel* dummy = manager()->getTrainOrderForId(std::to_string(i));
    ASSERT_NE(dummy, nullptr) << i;
    EXPECT_EQ(dummy->getMetaId(), "3_1_2");
    EXPECT_EQ(dummy->getItemCount(), i + 1);
    EXPECT_EQ(dummy->getRewardXps(), 2 * (i + 1));
    EXPECT_EQ(dummy->getRewardCoins(), 3 * i + 3);
    EXPECT_EQ(dummy->getHelpingUserName(), std::to_string(i));
  }
}

// A handler watches its delegate: one that went while the load was in flight is not called by
// the reply, which still ends the request.
TEST_F(TrainOrdersManagerTest, AReplyAfterTheDelegateWentEndsTheRequestWithoutIt) {
  // The delegate is reference counted so that the inner scope can end its life exactly while the
  // request is out. Both methods do nothing but satisfy the interface.
  struct Delegate : engine::Ref, TKTrainOrdersHandlerDelegate {
    bool loadArrayFromServerThroughVgRequest(KWArray*) override { return true; }
    void releaseTrainHandler() override {}
  };
  unlock();
  KWRef<TKTrainOrdersHandler> handler = KWMakeRef<TKTrainOrdersHandler>();
  {
    engine::RefPtr<Delegate> delegate = engine::RefPtr<Delegate>::adopt(new Delegate());
    handler->setDelegate(delegate.get());
    handler->sendRequestToServer();
    EXPECT_EQ(handler->getDelegate(), delegate.get());
  }
  // The handler holds no reference of its own, or the delegate would still be here. It must report
  // null and not keep a pointer to freed memory.
  EXPECT_EQ(handler->getDelegate(), nullptr);
  ASSERT_EQ(orderLoads().size(), 1u);
  answerCall(orderLoads()[0], "[" + order("0", "3_3_1") + "]");
  // Success depends on the reply alone, so the request ends properly even with nobody left to take
  // the orders.
  EXPECT_EQ(handler->getStatus(), TKTrainOrdersHandler::kStatusSucceeded);
}

}  // namespace
}  // namespace traintest
