// The train's cycle on the farm on the manual clock: the station, the train placed for the
// phase of its run, a run whose station time ended while the game was closed settled at load
// with the next train's arrival, the intro held back by a level-up from a visit, and what a tap
// on the station opens for the owner and for a visitor.
#include <gtest/gtest.h>

#include <string>

#include "Classes/Farm/HelloWorld.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "Classes/UI/TrainOrders/TKTrainStation.h"
#include "Classes/UI/TrainOrders/TKUITrain.h"
#include "TrainRunFixture.h"
#include "platform/engine/LabelTTF.h"

namespace traintest {
namespace {

constexpr int64_t kHour = 3600;

// The cases share one player and one manager within a test, so what an earlier row leaves behind
// (popups, bubble, log, change set, train view) has to be cleared by the loop before or after each
// row.
class TrainCycleTest : public TrainRunTest {
 protected:
  static TKUITrain* view() { return manager()->getTrainView(); }
  static TKPopUpManager* popUps() { return state()->getPopUpManager(); }
  // Gives "" both when no child carries the bubble's tag and when that child is no label, so a row
  // that expects "" asserts that no bubble text is on screen.
  std::string bubbleText() const {
    auto* label = dynamic_cast<engine::LabelTTF*>(
        controller->getControlLayer()->getContainerNode()->getChildByTag(TKMainController::kBubbleLabelTag));
    return label ? label->getString() : "";
  }
  // The game mode is switched before the reply is loaded, because the load is meant for the
  // visited farm. From then on state()->getTrainOrdersManager() is the neighbour's manager, while
  // manager() still means the player's own. "following" sits beside "user" inside "data"; 2 is the
  // value used for a bot's farm. A failed assertion here leaves this helper but not the calling
  // test.
  void visitNeighbour(int following) {
    state()->setGameMode(kGameModeVisitingNeighbour);
    KWRef<KWMap> reply = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(
        R"({"data": {"user": {"cid": "n5", "coins": 50, "bucks": 5, "level": 9, "obj_max_id": 12,)"
        R"( "tutorial_step": 27, "tutorial_substep": 0, "updated": 1700000000, "vouchers_ts": 1700000100,)"
        R"( "language": "en"}, "following": )" + std::to_string(following) + "}}"));
    ASSERT_TRUE(state()->loadGameStateFromServer(reply.get())) << os::testing::logText();
  }
  // Popups are closed first, while the neighbour's state they were opened from still exists; then
  // that state is dropped, and the mode goes back to the own farm last.
  void goHome() {
    popUps()->removeAllPopUps();
    state()->resetNeighborGameState();
    state()->setGameMode(kGameModeOwnFarm);
  }
};

TEST_F(TrainCycleTest, LoadAfterTheStationTimeSettlesTheRunAndTimesTheNextTrain) {
  const struct {
    const char* name;
    int64_t overBy;  // past the 20 h of station time
    bool recorded;
    int filledCount;
    uint32_t points;  // paid
    // The figures fit a wait of 4 h counted from the end of the station time. At 2 h over, 4 h - 2
    // h leaves 2 h; at 10 h over nothing is left, and the train comes after the shortest wait, 15
    // s. A run that was not recorded at the station gets the 15 s as well.
    int64_t nextIn;   // the next arrival from now
  } cases[] = {
      {"30 h after a recorded arrival, complete", 10 * kHour, true, 9, kBasePoints, 15},
      {"2 h over, recorded, complete", 2 * kHour, true, 9, kBasePoints, 2 * kHour},
      {"2 h over, never seen at the station", 2 * kHour, false, 9, 0, 15},
      {"2 h over, recorded, unfilled", 2 * kHour, true, 4, 0, 2 * kHour},
  };
  introDone();
  // Train points add up over the rows while the posts are counted afresh after clearCalls, so the
  // total is carried here: one kBasePoints after the first row, two after the second, and no more
  // after the last two.
  uint32_t paid = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    script().clearCalls();
    loadRun(manager(), kNow - 72000 - c.overBy, filled(c.filledCount), c.recorded);
    // Drops the view left by the row before, so that the view checked below is the one loadUITrain
    // makes for this run.
    manager()->resetTrainUI();
    const uint64_t xpBefore = experience();
    manager()->loadUITrain();
    paid += c.points;
    EXPECT_EQ(trainPoints(), paid) << "no time bonus once the station time is over";
    EXPECT_EQ(experience(), xpBefore + (c.points ? kTrainXp : 0));
    EXPECT_EQ(fetchesTo("/rank/post_points").size(), c.points ? 1u : 0u);
    // The cast-off event belongs to a train that was seen at the station and left with orders
    // unfilled, as with 4 of 9. A complete run is paid instead, and a run never seen there gives
    // neither points nor event.
    EXPECT_EQ(events("TRAINCASTOFF").size(), c.recorded && c.filledCount < 9 ? 1u : 0u);
    EXPECT_EQ(manager()->getTrainObject()->getTrainArrivedAt(), kNow + c.nextIn);
    // The number is the same in each row because loadRun starts the run over; settling moves it on
    // by a single run, whatever the overrun was.
    EXPECT_EQ(manager()->getTrainObject()->getTrainSessionNum(), 5);
    EXPECT_EQ(manager()->getTrainMoveType(), kTrainMoveTypeSettled);
    ASSERT_NE(view(), nullptr);
    EXPECT_FALSE(view()->isAtStation());
    EXPECT_TRUE(view()->isArrivalArmed());
    EXPECT_TRUE(manager()->isTrainViewLoaded());
    EXPECT_FALSE(state()->isPostingDisabled());
  }
}

TEST_F(TrainCycleTest, RequestedOrdersWithoutHelpRecordsPlaceTheNextTrainAtOnce) {
  introDone();
  // Seven of the nine orders are filled, which leaves "7" and "8" for the requests made below. The
  // run is 2 h over its station time, so the next arrival is expected 2 h from now, as in the
  // recorded rows of the test above.
  loadRun(manager(), kNow - 72000 - 2 * kHour, filled(7));
  // Asked for help after the load: no help record knows them.
  manager()->getTrainOrderForId("7")->setOrderState(kTrainOrderStateHelpRequested);
  manager()->getTrainOrderForId("8")->setOrderState(kTrainOrderStateHelpRequested);
  manager()->loadUITrain();
  EXPECT_EQ(manager()->getTrainMoveType(), kTrainMoveTypeSettled);
  EXPECT_EQ(manager()->getTrainObject()->getTrainArrivedAt(), kNow + 2 * kHour);
  ASSERT_NE(view(), nullptr);
  EXPECT_TRUE(view()->isArrivalArmed());
  EXPECT_EQ(manager()->getCurrentlyRequestedOrderCount(), 0) << "the new run's orders are open";
}

// Arrival time and load state together decide the outcome. A future arrival arms the approach, a
// past one puts the train at the station and arms the departure, and an orders load still
// outstanding holds back both timers. A standing train is drawn even while the orders load; a
// travelling one is not.
TEST_F(TrainCycleTest, TrainIsPlacedForThePhaseOfItsRun) {
  const struct {
    const char* name;
    int64_t arrivedAt;
    bool recorded;
    bool loading;  // the orders still coming
    bool atStation;
    bool departureArmed;
    bool arrivalArmed;
    bool recordsArrival;
  } cases[] = {
      {"travelling", kNow + 600, false, false, false, false, true, false},
      {"standing, first seen", kNow - 600, false, false, true, true, false, true},
      {"standing, seen before", kNow - 600, true, false, true, true, false, false},
      {"standing while the orders load", kNow - 600, false, true, true, true, false, false},
      {"travelling while the orders load", kNow + 600, false, true, false, false, false, false},
  };
  introDone();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    loadRun(manager(), c.arrivedAt, {}, c.recorded);
    manager()->resetTrainUI();
    // Empties the change set after loadRun and before loadUITrain, so that a "train" record found
    // below was written by placing this train and not by the row before.
    TKDeltaManager::sharedDeltaManager()->resetDelta();
    // The call is left without an answer, which keeps the load outstanding while the train is
    // placed. It has to come after loadRun, since the run must already be there when the load
    // starts.
    if (c.loading) manager()->sendServerCallToLoadOrders();
    manager()->loadUITrain();
    // Of the five rows this holds for the travelling train whose orders are still loading: there
    // is no view, so the checks below would have nothing to read.
    if (!c.atStation && !c.arrivalArmed) {
      EXPECT_EQ(view(), nullptr) << "nothing to draw until the orders came";
      continue;
    }
    ASSERT_NE(view(), nullptr);
    EXPECT_EQ(view()->getParent(), reinterpret_cast<engine::Node*>(controller->getMainLayer()));
    EXPECT_EQ(view()->isAtStation(), c.atStation);
    EXPECT_EQ(view()->isDepartureArmed(), c.departureArmed);
    EXPECT_EQ(view()->isArrivalArmed(), c.arrivalArmed);
    if (c.atStation) {
      EXPECT_EQ(view()->getCarCount(), 4);
    }
    EXPECT_EQ(pendingRecord("train") != nullptr, c.recordsArrival);
    // The flag marks that the arrival has been recorded. It is set beforehand in the row seen
    // before, and by loadUITrain in the row first seen, which is also the one row that leaves a
    // pending "train" record.
    EXPECT_EQ(manager()->getTrainObject()->isTrainPointsSet(), c.recorded || c.recordsArrival);
    EXPECT_EQ(manager()->getTrainObject()->getTrainArrivedAt(), c.arrivedAt) << "the run stays";
  }
}

TEST_F(TrainCycleTest, OrdersReplyPlacesTheTrainAgainOnTheNextFrame) {
  introDone();
  loadRun(manager(), kNow + 600, {}, false);
  manager()->sendServerCallToLoadOrders();
  manager()->loadUITrain();
  EXPECT_EQ(view(), nullptr);
  answer(ordersList({}));
  // The placing is left to the frame loop, so frames are run between the reply and the check of
  // the view.
  app.step(2, 16);
  ASSERT_NE(view(), nullptr);
  EXPECT_TRUE(view()->isArrivalArmed());
}

TEST_F(TrainCycleTest, StationTapOpensWhatThePhaseAndTheSideAllow) {
  introDone();
  const struct {
    const char* name;
    int level;
    int64_t arrivedAt;
    bool orders;
    const char* popUp;  // "orders", "next" or "" (none)
    const char* bubble;
  } cases[] = {
      {"below the unlock level", 1, kNow - 600, true, "", "UNLOCK_AT_LEVEL 2"},
      {"before the arrival", 2, kNow + 600, true, "next", ""},
      {"at the station", 2, kNow - 600, true, "orders", ""},
      {"a train without orders", 2, kNow - 600, false, "orders", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setLevel(c.level);
    loadRun(manager(), c.arrivedAt, {});
    // A null list leaves the train with no orders at all. The orders popup is still expected, so
    // what opens depends on the phase of the run and not on how many orders there are.
    if (!c.orders) manager()->loadArrayFromServer(nullptr);
    manager()->showTrainOrders(makeGridPoint(40, 40));
    EXPECT_EQ(manager()->isOrdersPopUpOpened(), std::string(c.popUp) == "orders");
    EXPECT_EQ(manager()->isNextOrdersPopUpOpened(), std::string(c.popUp) == "next");
    EXPECT_EQ(popUps()->getStackedPopUpCount(), std::string(c.popUp).empty() ? 0u : 1u);
    EXPECT_EQ(bubbleText(), c.bubble);
    // A second tap opens no second popup.
    manager()->showTrainOrders(makeGridPoint(40, 40));
    EXPECT_EQ(popUps()->getStackedPopUpCount(), std::string(c.popUp).empty() ? 0u : 1u);
    EXPECT_EQ(os::testing::logContains("playTutorial 44"), std::string(c.popUp) == "orders") << "the orders intro";
    // Without this the intro line logged by "at the station" would still be found in the next row,
    // which would then pass even if its own popup played nothing.
    os::testing::clearLog();
    popUps()->removeAllPopUps();
    EXPECT_FALSE(manager()->isOrdersPopUpOpened());
    EXPECT_FALSE(manager()->isNextOrdersPopUpOpened());
    // The bubble is no popup, so removeAllPopUps leaves it. If it stayed, the text of the first
    // row would still be read in the second, which expects "".
    if (TKMainController* main = TKMainController::getMainController()) {
      if (engine::Node* bubble = main->getControlLayer()->getContainerNode()->getChildByTag(
              TKMainController::kBubbleLabelTag))
        main->removeBubbleLabel(bubble);
    }
  }
}

// Four things must hold together for a visitor: the train has arrived, its 20 h are not over, an
// order has state 1 (help requested), and the farm is no bot's. Otherwise the tap opens nothing,
// not even the popup for the next train that an owner gets before the arrival.
TEST_F(TrainCycleTest, VisitorSeesOnlyAStandingTrainWithRequestedOrders) {
  const struct {
    const char* name;
    int following;
    int64_t arrivedAt;
    std::vector<int> states;
    bool opens;
  } cases[] = {
      {"requested orders at the station", 0, kNow - 600, {1}, true},
      {"no requested order", 0, kNow - 600, {3, 0}, false},
      {"before the arrival", 0, kNow + 600, {1}, false},
      {"station time over", 0, kNow - 72001, {1}, false},
      {"a bot's farm", 2, kNow - 600, {1}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    visitNeighbour(c.following);
    // Fetched again in each row, after the visit has begun, because goHome resets the neighbour's
    // state that the manager belongs to.
    TKTrainOrdersManager* neighbours = state()->getTrainOrdersManager();
    loadRun(neighbours, c.arrivedAt, c.states);
    neighbours->showTrainOrders(makeGridPoint(40, 40));
    EXPECT_EQ(neighbours->isOrdersPopUpOpened(), c.opens);
    EXPECT_EQ(popUps()->getStackedPopUpCount(), c.opens ? 1u : 0u);
    EXPECT_FALSE(neighbours->isNextOrdersPopUpOpened());
    goHome();
  }
}

TEST_F(TrainCycleTest, LevelUpAcrossTheUnlockDuringAVisitHoldsTheIntroUntilItsPopUpCloses) {
  // introDone is left out on purpose of this set-up: the intro must still be due. Level 1 before
  // the visit lies below the unlock at level 2, and both values must be set before the farm is
  // loaded, as they tell the manager that a level-up is still to be shown.
  state()->setUserLevelBeforeVisitNeighbour(1);
  state()->setUserGainXpsOnNeighbour(40);
  manager()->loadStation();
  manager()->loadUITrain();
  manager()->showLevelUpIfRequired();

  auto* station = dynamic_cast<TKTrainStation*>(controller->getMainLayer()->getChildByTag(1003));
  ASSERT_NE(station, nullptr);
  EXPECT_EQ(station->getPosition(), engine::Point(3870, 2400));
  EXPECT_EQ(station->getZOrder(), -1);
  ASSERT_NE(view(), nullptr);
  EXPECT_TRUE(view()->isAtIntroStop()) << "parked while the level-up comes first";
  EXPECT_FALSE(view()->isTutorialMode());
  EXPECT_FALSE(TKTutorialManager::stepDone(kTutorialStepTrainIntro));
  EXPECT_NE(controller->getControlLayer()->getChildByTag(kPopUpTagLevelUp), nullptr);
  // Both values are used up once the level-up is shown, so a later call finds no gain from the
  // visit to announce.
  EXPECT_EQ(state()->getUserLevelBeforeVisitNeighbour(), 0);
  EXPECT_EQ(state()->getUserGainXpsOnNeighbour(), 0);

  // Closing the level-up is what starts the held intro; no further load or frame is needed before
  // the checks below.
  popUps()->removeCurrentPopUp();
  EXPECT_TRUE(TKTutorialManager::stepDone(kTutorialStepTrainIntro));
  EXPECT_TRUE(view()->isTutorialMode());
  EXPECT_TRUE(manager()->isTrainMovingDuringTutorial()) << "the intro's train leaves the intro stop";
}

TEST_F(TrainCycleTest, OwnFarmBelowTheUnlockParksTheTrainAndAskesNothing) {
  setLevel(1);
  manager()->loadStation();
  // Counted after the first loadStation, so the comparison shows that the second call adds no
  // child.
  const unsigned children = controller->getMainLayer()->getChildrenCount();
  manager()->loadStation();
  EXPECT_EQ(controller->getMainLayer()->getChildrenCount(), children) << "a farm built again keeps one station";
  manager()->loadUITrain();
  ASSERT_NE(view(), nullptr);
  EXPECT_TRUE(view()->isAtIntroStop());
  EXPECT_FALSE(TKTutorialManager::stepDone(kTutorialStepTrainIntro));
  // No orders map means that no run was made or loaded for a player below the unlock, although the
  // parked train is drawn.
  EXPECT_EQ(manager()->getOrdersMap(), nullptr);
  manager()->resetTrainUI();
  EXPECT_EQ(view(), nullptr);
}

}  // namespace
}  // namespace traintest
