// The delivery truck on the farm: its trip out and back on the manual clock, start placement
// after a restart or a level-up, parking's tutorial steps, the reward payout, taps, depth and
// culling, and a truck whose layout lacks its members.
#include "OrdersFixture.h"

#include <cmath>
#include <iterator>

#include "Classes/Common/Settings/Settings.h"
#include "Classes/Farm/HelloWorld.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/UI/FarmStatsUI/TKFarmStatsManager.h"
#include "Classes/UI/Orders/TKOrderTruck.h"
#include "Classes/UI/Orders/TKOrdersPopup.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "platform/engine/Director.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TMXLayer.h"
#include "services/analytics/TKAnalyticsHooks.h"

namespace orderstest {
namespace {

// The road runs 14 cells in x from the board, cuts the corner to (34, 15), then runs 48 cells in y
// to the far end. The way back starts its turn one cell earlier, at (34, 16), and joins the first
// stretch again at (33, 14).
const GridPoint kBoard = makeGridPoint(19, 14);
const GridPoint kTurnStart = makeGridPoint(33, 14);
const GridPoint kTurnEnd = makeGridPoint(34, 15);
const GridPoint kReturnTurn = makeGridPoint(34, 16);
const GridPoint kAway = makeGridPoint(34, 63);
// In milliseconds: a 3 s leg takes 150 frames, 0.8 s takes 40 and 11 s takes 550.
constexpr int64_t kFrame = 20;  // every leg is a whole number of these

// Step n becomes bit n, so steps 2 and 5 give 4 + 32 = 36 and an empty list gives 0. A step must
// be below 32 to fit the word.
uint32_t bits(std::initializer_list<int> steps) {
  uint32_t flags = 0;
  for (int step : steps) flags |= 1u << step;
  return flags;
}

// The truck is a child of a holder node on the farm's main layer, and it drives by moving that
// holder. Tests therefore read position, depth and running actions from the holder, and view,
// sacks and timeline from the truck.
class OrderTruckTest : public OrdersTest {
 protected:
  void SetUp() override {
    OrdersTest::SetUp();
    writeSimpleTables();
    hearEffects();
    // The hooks live in one shared object, so this copy has to be taken before the two answers
    // below are replaced. TearDown puts it back, or later tests would see the replacements.
    savedHooks = TKAnalyticsHooks::shared();
    TKAnalyticsHooks::shared().nGageIntegrated = [] { return true; };
    TKAnalyticsHooks::shared().nGageEnabled = [] { return true; };
    // The truck's tutorial steps begin as done, which keeps them out of tests that are not about
    // them. Tests that are call setSteps again.
    setSteps({kTutorialStepTruckArrival, kTutorialStepShippedNote, kTutorialStepWaitForTruck,
              kTutorialStepCollectTruck});
    holder = engine::RefPtr<engine::Node>::retain(engine::Node::create());
    farm()->getMainLayer()->addChild(holder.get(), 0, TKMainController::kTruckNodeTag);
    // Comes after the holder is on the layer, because freshTruck hangs the truck on it.
    truck = freshTruck();
  }
  void TearDown() override {
    // Pop-ups, truck and holder go while the farm still stands; the base TearDown runs last.
    manager->removeAllPopUps();
    TKOrderTruck::purgeSharedInstance();
    holder->removeFromParentAndCleanup(true);
    holder.reset();
    TKAnalyticsHooks::shared() = savedHooks;
    OrdersTest::TearDown();
  }

  // A new shared truck on the holder, as the farm's load places it (which reads the reward then).
  TKOrderTruck* freshTruck() {
    // Without the purge, sharedInstance would hand back the truck that already exists. The caller
    // has to store the result in truck, which still points to the earlier one, and any reward
    // meant for the new truck must be posted before this call.
    TKOrderTruck::purgeSharedInstance();
    TKOrderTruck* made = TKOrderTruck::sharedInstance();
    EXPECT_NE(made, nullptr);
    if (!made) return nullptr;
    made->setParentNode(holder.get());
    holder->addChild(made, 0, TKMainController::kTruckNodeTag);
    return made;
  }
  void setSteps(std::initializer_list<int> steps) {
    // Replaces the whole set rather than adding to it: an empty list reopens steps that SetUp had
    // marked as done.
    user->updateTutorialFlag(static_cast<int32_t>(bits(steps)));
  }
  // Makes a reward pending for the truck under cid "1". Zero for both numbers leaves nothing
  // pending.
  static void reward(int coins, int xp) { orders()->postDeliveredOrderToServer(coins, xp, "1"); }
  engine::Point at(GridPoint cell) const { return Settings::getPositionAt(farm()->getBackgroundTMXLayer(), cell); }
  // Within 8 layer units counts as being on the cell, so a check does not hang on exact float
  // positions.
  bool near(GridPoint cell) const { return holder->getPosition().getDistance(at(cell)) < 8; }
  // -1 means that no marker has been stored yet.
  static int marker() { return KWUserDefaults::sharedInstance()->getIntForKey(TKOrderTruck::kReachedBoardKey, -1); }
  bool sacks() const { return truck->coinsSack1_->isVisible() && truck->coinsSack2_->isVisible(); }
  // Not the opposite of sacks(): with just one sack visible both are false, so a half-shown pair
  // fails whichever check a test makes.
  bool noSacks() const { return !truck->coinsSack1_->isVisible() && !truck->coinsSack2_->isVisible(); }
  std::string timeline() const {
    // The layout's animation manager is attached to the truck as its user object. With no manager
    // or no running timeline the name is empty.
    auto* m = dynamic_cast<engine::LayoutAnimationManager*>(truck->getUserObject());
    const char* name = m ? m->getRunningSequenceName() : nullptr;
    return name ? name : "";
  }
  // A camera move is an action on the main layer, so the number of running actions is the number
  // of moves in progress.
  int camerasMoving() const { return static_cast<int>(farm()->getMainLayer()->numberOfRunningActions()); }
  int plays() { return static_cast<int>(script().calls("completeAction").size()); }
  static TKMainController* farm() { return TKMainController::getMainController(); }
  static TKTutorialManager* tutorial() { return TKTutorialManager::current(); }
  int truckRecords() const {
    int n = 0;
    // The suffix with its leading space is 11 characters long. "9 TRUCKORDER" has 12 and matches
    // from index 1; the length test also keeps the subtraction from going below zero.
    for (const std::string& r : currencyRecords) n += r.size() > 11 && r.compare(r.size() - 11, 11, " TRUCKORDER") == 0;
    return n;
  }

  // What the truck looked like when its view changed.
  struct Change {
    int view;
    double time;
    engine::Point where;
    bool boxes, sacks;
    float facing;
    std::string timeline;
  };
  Change now(double time) const {
    // Copies the values, because the truck and its holder keep moving after the snapshot.
    return {truck->getTruckView(), time, holder->getPosition(), truck->boxes_->isVisible(), sacks(),
            truck->getScaleX(), timeline()};
  }
  // Frames for the seconds, with each change of view state.
  std::vector<Change> drive(double seconds) {
    // The list starts with the state before the first frame, so it is not empty when back() is
    // read below, and entry 0 is the view the call began with.
    std::vector<Change> changes{now(0)};
    double elapsed = 0;
    // Summing 0.02 in floating point can end a hair below the target. The small margin keeps
    // drive(0.2) at 10 frames instead of an eleventh.
    while (elapsed < seconds - 1e-9) {
      app.step(1, kFrame);
      elapsed += kFrame / 1000.0;
      // The view is compared once per frame, so of two changes within one frame only the later is
      // recorded. Times count from this call, not from the start of the trip.
      if (truck->getTruckView() != changes.back().view) changes.push_back(now(elapsed));
    }
    return changes;
  }

  engine::RefPtr<engine::Node> holder;
  TKOrderTruck* truck = nullptr;
  TKAnalyticsHooks savedHooks;
};

TEST_F(OrderTruckTest, TheLayoutGivesEveryMemberAndTimeline) {
  // The reader must have had nothing to report while SetUp built the truck from its layout.
  EXPECT_EQ(readerComplaints(), "");
  for (engine::Node* member : std::vector<engine::Node*>{truck->mainNode_.get(), truck->contentNode_.get(),
                                                          truck->boxes_.get(), truck->coinsSack1_.get(),
                                                          truck->coinsSack2_.get()})
    EXPECT_NE(member, nullptr);
  auto* m = dynamic_cast<engine::LayoutAnimationManager*>(truck->getUserObject());
  ASSERT_NE(m, nullptr);
  for (const char* name :
       {"Deliver_Order", "Turn_During_Order", "Returning", "Turn_During_Returning", "Idle", "Returning_idle"})
    EXPECT_TRUE(m->hasSequence(name)) << name;
  // The truck has to be the delegate of its own manager to hear about its timelines.
  EXPECT_EQ(m->getDelegate(), static_cast<engine::AnimationManagerDelegate*>(truck));
}

TEST_F(OrderTruckTest, ADeliveryDrivesItsLegsOutWaitsAndComesBackWithTheSacks) {
  reward(9, 4);
  // The truck was built in SetUp, before this reward was posted, and still counts as available.
  // The reset therefore puts it on the board with no drive-in.
  truck->resetTruckPosition(kTKtruckNormal);
  ASSERT_TRUE(near(kBoard));
  // The half second delays only the driving. Marker, horn, engine sound and post are checked below
  // before a single frame has run.
  truck->deliverOrder(0.5f);
  EXPECT_EQ(marker(), TKOrderTruck::kMarkerDriven);
  EXPECT_FALSE(truck->getIsTruckAvailable());
  EXPECT_EQ(effectsPlayed("TruckSingleHorn"), 1);
  EXPECT_EQ(effectsPlayed("TruckEngine_Leave"), 1);
  ASSERT_NE(truck->getDeliveryStatsManager(), nullptr);
  EXPECT_NE(truck->getDeliveryStatsManager()->getRequest(), nullptr) << "the delivery is posted";

  // Legs of 3, 0.8 and 11 s out, 3 s away, 11, 0.8 and 3 s back. An action started from a
  // callback takes its first step a frame later, so the times drift by a frame per leg.
  struct Expected {
    int view;
    double time;
    GridPoint where;
    bool boxes, sacks;
    float facing;
    const char* timeline;
  };
  // With the 0.5 s delay the changes fall at 0.5 + 3 = 3.5, then 4.3, then 4.3 + 11 + 3 = 18.3,
  // 29.3, 30.1 and 33.1. The 3 s at the far end bring no view of their own. Boxes give way to
  // sacks there, out of sight of the board, and the truck flips once in each turn: after the one
  // going out, at the start of the one coming back.
  const Expected expected[] = {
      {kTKtruckDeliverOrder, 0, kBoard, true, false, 1, "Deliver_Order"},
      {kTKtruckTurnDuringOrder, 3.5, kTurnStart, true, false, 1, "Turn_During_Order"},
      {kTKtruckDeliverOrderAway, 4.3, kTurnEnd, true, false, -1, "Deliver_Order"},
      {kTKtruckReturning, 18.3, kAway, false, true, -1, "Returning"},
      {kTKtruckTurnDuringReturning, 29.3, kReturnTurn, false, true, 1, "Turn_During_Returning"},
      {kTKtruckReturningToBoard, 30.1, kTurnStart, false, true, 1, "Returning"},
      {kTKtruckParkedWithReward, 33.1, kBoard, false, true, 1, "Returning_idle"},
  };
  // 35 s leaves almost 2 s after the last expected change, enough to catch an extra one.
  const std::vector<Change> changes = drive(35);
  // The loop indexes both lists with the same i, so a different length has to stop the test.
  ASSERT_EQ(changes.size(), std::size(expected));
  for (size_t i = 0; i < changes.size(); ++i) {
    SCOPED_TRACE(expected[i].view);
    EXPECT_EQ(changes[i].view, expected[i].view);
    // 0.15 s is seven frames, room for the drift that builds up over the legs.
    EXPECT_NEAR(changes[i].time, expected[i].time, 0.15);
    EXPECT_LT(changes[i].where.getDistance(at(expected[i].where)), 8);
    EXPECT_EQ(changes[i].boxes, expected[i].boxes);
    EXPECT_EQ(changes[i].sacks, expected[i].sacks);
    EXPECT_FLOAT_EQ(changes[i].facing, expected[i].facing);
    EXPECT_EQ(changes[i].timeline, expected[i].timeline);
  }
  EXPECT_TRUE(truck->getIsTruckAvailable());
  EXPECT_EQ(effectsPlayed("TruckEngine_Return"), 1);
  EXPECT_EQ(effectsPlayed("TruckDoubleHorn"), 1);
  EXPECT_EQ(marker(), TKOrderTruck::kMarkerDriven);
}

TEST_F(OrderTruckTest, TheLastLegShowsSacksOnlyForAPendingReward) {
  truck->deliverOrder(0);
  // Without a delay the last leg begins at 3 + 0.8 + 11 + 3 + 11 + 0.8 = 29.6 s. No reward was
  // posted, so the truck comes back with nothing to show.
  drive(29.7);  // into the last leg
  ASSERT_EQ(truck->getTruckView(), kTKtruckReturningToBoard);
  EXPECT_TRUE(noSacks());
}

// Restarts read the reward with a new truck; the marker says whether it ever drove.
TEST_F(OrderTruckTest, StartPlacementParksDrivesInOrStaysAway) {
  struct Case {
    const char* name;
    int start;
    bool rewardPending;
    int storedMarker;  // 0: none stored
    int view;
    GridPoint where;
    bool drivesIn;
    bool sacks;
    bool available;
  };
  // With a reward pending the marker decides: none or 10 makes the truck drive in from the far
  // end, 11 puts it on the board at once. With nothing pending it is parked empty. The away start
  // moves it to the far end and leaves the view at kTKtruckNormal.
  const Case cases[] = {
      {"away", kTKtruckAway, true, 0, kTKtruckNormal, kAway, false, false, false},
      {"parked empty", kTKtruckNormal, false, 0, kTKtruckParkedEmpty, kBoard, false, false, true},
      // First, before any drive stores the marker.
      {"restart on a device that never drove", kTKtruckNormal, true, 0, kTKtruckReturning, kAway, true, true, false},
      {"restart with marker 10", kTKtruckNormal, true, 10, kTKtruckReturning, kAway, true, true, false},
      {"restart after a trip", kTKtruckNormal, true, 11, kTKtruckParkedWithReward, kBoard, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Has to come before freshTruck, since a truck reads the reward while it is being built.
    reward(c.rewardPending ? 9 : 0, c.rewardPending ? 4 : 0);
    // A 0 leaves the stored value alone and does not clear it. The drive-in of an earlier row
    // leaves a marker behind, so rows that need none must come first, and the row with 10
    // overwrites what is there.
    if (c.storedMarker) KWUserDefaults::sharedInstance()->setKeyValue(TKOrderTruck::kReachedBoardKey, c.storedMarker);
    truck = freshTruck();
    ASSERT_NE(truck, nullptr);
    // This is the state before placement. In the last row it is false here and turns true once the
    // reset has parked the truck.
    EXPECT_EQ(truck->getIsTruckAvailable(), !c.rewardPending) << "as the reward read at construction";
    truck->resetTruckPosition(c.start);
    EXPECT_EQ(truck->getTruckView(), c.view);
    EXPECT_TRUE(near(c.where));
    EXPECT_EQ(truck->getIsTruckAvailable(), c.available);
    EXPECT_EQ(holder->numberOfRunningActions() > 0, c.drivesIn);
    // For the away start the sacks are not compared, so the table's false says nothing about them.
    if (c.start != kTKtruckAway) {
      EXPECT_EQ(sacks(), c.sacks);
    }
    if (c.drivesIn) {
      // Driving in takes 11 + 0.8 + 3 = 14.8 s, so 15 s leaves ten frames for drift.
      drive(15);
      EXPECT_EQ(truck->getTruckView(), kTKtruckParkedWithReward);
      EXPECT_TRUE(near(kBoard));
      EXPECT_TRUE(sacks());
      EXPECT_EQ(camerasMoving(), 0) << "no camera follows a restart's drive-in";
      EXPECT_EQ(marker(), TKOrderTruck::kMarkerDriven);
    }
  }
}

TEST_F(OrderTruckTest, TheFirstArrivalDrivesInEmptyWithTheCameraAndFinishesItsStep) {
  // Reopens the arrival step, which SetUp had marked as done; otherwise its completion could not
  // be seen.
  setSteps({});
  truck->resetTruckPosition(kTKtruckAway);
  truck->resetTruckPosition(kTKtruckArriving);
  EXPECT_TRUE(near(kAway));
  EXPECT_EQ(truck->getTruckView(), kTKtruckReturning);
  EXPECT_TRUE(noSacks());
  EXPECT_EQ(effectsPlayed("TruckEngineLoop"), 1);
  EXPECT_EQ(marker(), -1) << "an arrival writes no marker";

  // The drives add up: the checks fall at 2.9, 3.1, 11.9 and 14.9 s after the start. The turn ends
  // at 11 + 0.8 = 11.8 s and the truck parks at 14.8 s, so each check sits just beside its event.
  drive(2.9);
  EXPECT_EQ(camerasMoving(), 0);
  drive(0.2);
  EXPECT_EQ(camerasMoving(), 1) << "the first camera move starts after 3 s";
  drive(8.8);  // 11.9 s: the return turn is over, the first move still runs
  EXPECT_EQ(camerasMoving(), 2) << "the second camera move starts after the return turn";
  EXPECT_TRUE(noSacks());
  EXPECT_EQ(effectsPlayed("TruckEngine_Return"), 0) << "no arrival sound on the first drive-in";
  EXPECT_FALSE(tutorial()->isDone(kTutorialStepTruckArrival));

  drive(3);
  // The view is the same as after a paid trip although nothing is pending. The Idle timeline and
  // the hidden sacks are what set the first arrival apart.
  EXPECT_EQ(truck->getTruckView(), kTKtruckParkedWithReward);
  EXPECT_EQ(timeline(), "Idle");
  EXPECT_TRUE(noSacks());
  EXPECT_TRUE(near(kBoard));
  EXPECT_TRUE(truck->getIsTruckAvailable());
  EXPECT_FALSE(truck->getIsArriving());
  EXPECT_TRUE(tutorial()->isDone(kTutorialStepTruckArrival));
  EXPECT_EQ(effectsPlayed("TruckDoubleHorn"), 1);

  // The camera ends on the board point.
  const engine::Point layer = farm()->getMainLayer()->getPosition();
  // Moves the camera itself, so the position it is compared with has to be read first.
  farm()->moveLayerToModelPoint(kBoard, 0, false);
  EXPECT_LT(farm()->getMainLayer()->getPosition().getDistance(layer), 1);
}

TEST_F(OrderTruckTest, ParkingFinishesTheTruckTutorialSteps) {
  struct Case {
    const char* name;
    std::initializer_list<int> done;
    bool arriving;
    bool shippedNote, waited, arrived;
  };
  // Parking finishes the shipped note and the waiting step only after a trip and only while the
  // collect step is open. A first arrival finishes the arrival step alone.
  const Case cases[] = {
      {"back from the first order", {kTutorialStepTruckArrival}, false, true, true, true},
      {"collected already", {kTutorialStepTruckArrival, kTutorialStepCollectTruck}, false, false, false, true},
      {"first arrival", {}, true, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setSteps(c.done);
    // Going away makes the truck unavailable, so the next reset treats it as coming back and does
    // not park it empty.
    truck->resetTruckPosition(kTKtruckAway);
    // With the marker stored, the normal start parks at once and needs no frames. Only the
    // arriving row has to drive.
    KWUserDefaults::sharedInstance()->setKeyValue(TKOrderTruck::kReachedBoardKey, TKOrderTruck::kMarkerDriven);
    truck->resetTruckPosition(c.arriving ? kTKtruckArriving : kTKtruckNormal);
    if (c.arriving) drive(15);
    EXPECT_EQ(truck->getTruckView(), kTKtruckParkedWithReward);
    EXPECT_EQ(tutorial()->isDone(kTutorialStepShippedNote), c.shippedNote);
    EXPECT_EQ(tutorial()->isDone(kTutorialStepWaitForTruck), c.waited);
    EXPECT_EQ(tutorial()->isDone(kTutorialStepTruckArrival), c.arrived);
  }
}

TEST_F(OrderTruckTest, CollectionPaysWhatIsPendingAndNeverTakesCoins) {
  struct Case {
    const char* name;
    bool model;
    int coins, xp;
    bool available;
    int paidCoins, paidXp;
    const char* record;  // the currency record, or none
    int view;
  };
  // Each amount is floored at zero by itself: -5 coins with 3 xp pays 0 and 3. A record is written
  // as soon as either amount is positive, which is why experience alone gives "0 TRUCKORDER". With
  // nothing to pay the truck is still marked empty, but a truck that is away keeps its view and
  // its reward.
  const Case cases[] = {
      {"no reward model", false, 0, 0, true, 0, 0, nullptr, kTKtruckParkedEmpty},
      {"coins and experience", true, 9, 4, true, 9, 4, "9 TRUCKORDER", kTKtruckParkedEmpty},
      {"experience only", true, 0, 3, true, 0, 3, "0 TRUCKORDER", kTKtruckParkedEmpty},
      {"negative coins", true, -5, 3, true, 0, 3, "0 TRUCKORDER", kTKtruckParkedEmpty},
      {"negative experience", true, 6, -2, true, 6, 0, "6 TRUCKORDER", kTKtruckParkedEmpty},
      {"negative coins alone", true, -5, 0, true, 0, 0, nullptr, kTKtruckParkedEmpty},
      {"nothing pending", true, 0, 0, true, 0, 0, nullptr, kTKtruckParkedEmpty},
      {"truck away", true, 9, 4, false, 0, 0, nullptr, kTKtruckParkedWithReward},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The row without a model has to stay first, because the reward calls of later rows leave one
    // behind.
    if (c.model) reward(c.coins, c.xp);
    // The collect step is left open, so that the check below can see whether the payout finished
    // it.
    setSteps({kTutorialStepTruckArrival, kTutorialStepShippedNote});
    truck->setTruckView(kTKtruckParkedWithReward);
    truck->setIsTruckAvailable(c.available);
    // Empties the pending change, so the body read below holds what this collection wrote and
    // nothing from the reward call or the row before.
    TKDeltaManager::sharedDeltaManager()->resetDelta();
    currencyRecords.clear();
    user->setExperience(0);  // no gain here reaches level 2
    const int32_t coins = user->getCoins();
    const uint64_t xp = user->getExperience();
    const int collects = effectsPlayed("TruckCollect");
    truck->collectOrderReward();
    EXPECT_FALSE(TKGameState::sharedGameState()->isPostingDisabled()) << "the bracket closed";
    // Taken before any frame runs, so it is the change as the collection left it.
    KWRef<KWMap> body = KWRef<KWMap>::adopt(TKDeltaManager::sharedDeltaManager()->getCurrentDelta());
    app.advanceSeconds(0.2);  // the records are delivered on the next frames

    EXPECT_EQ(user->getCoins(), coins + c.paidCoins);
    EXPECT_EQ(user->getExperience(), xp + static_cast<uint64_t>(c.paidXp));
    EXPECT_EQ(truckRecords(), c.record ? 1 : 0);
    if (c.record) {
      EXPECT_EQ(records(c.record), 1);
    }
    EXPECT_EQ(truck->getTruckView(), c.view);
    const bool paid = c.record != nullptr;
    EXPECT_EQ(effectsPlayed("TruckCollect") - collects, paid ? 1 : 0);
    EXPECT_EQ(tutorial()->isDone(kTutorialStepCollectTruck), paid);
    // A payout leaves the truck listening for the order-complete notification; a collection that
    // pays nothing must not.
    EXPECT_EQ(engine::NotificationCenter::getInstance()->isObserved(truck, TKOrderTruck::kOrderCompleteNotification),
              paid);
    if (!paid) continue;
    // The reward model stays and is set to zero, so a second collection would find nothing to pay.
    EXPECT_EQ(orders()->getTruckOrder()->getCoins(), 0);
    EXPECT_EQ(orders()->getTruckOrder()->getXPs(), 0);
    // One post carries the payout and the emptied truck.
    auto* put = body ? dynamic_cast<KWMap*>(body->getValueForKey("put_data")) : nullptr;
    // Each lookup yields null if the level above is missing, so one assertion covers the whole
    // chain and prints the body.
    auto* emptied = put ? dynamic_cast<KWMap*>(put->getValueForKey("truck")) : nullptr;
    ASSERT_NE(emptied, nullptr) << (body ? KWJsonUtil::getStringFromMap(body.get()) : "no body");
    EXPECT_EQ(emptied->getIntValueForKey("coins", -1), 0);
    EXPECT_EQ(emptied->getIntValueForKey("xp", -1), 0);
    EXPECT_EQ(emptied->getStringValueForKey("cid", ""), "1");
    auto* player = dynamic_cast<KWMap*>(put->getValueForKey("user"));
    ASSERT_NE(player, nullptr);
    // The post carries the player's new totals, not the amounts gained.
    EXPECT_EQ(player->getIntValueForKey("coins", -1), user->getCoins());
    EXPECT_EQ(player->getIntValueForKey("xp", -1), static_cast<int>(user->getExperience()));
    // The observer would otherwise survive into the next row, where a collection that pays nothing
    // expects to find none.
    engine::NotificationCenter::getInstance()->removeObserver(truck, TKOrderTruck::kOrderCompleteNotification);
  }
}

TEST_F(OrderTruckTest, EachCollectedRewardReportsPlayOnceAfterItsPost) {
  // The name is written out instead of taken from the truck's constant, so a changed constant
  // value fails this test.
  auto post = [] { engine::NotificationCenter::getInstance()->postNotification("orderCompleteNotification"); };
  // Two collections with no post between them must leave one observer, not two: the first post
  // reports play once, and the second finds nobody listening.
  for (int i = 0; i < 2; ++i) {
    reward(5, 1);
    truck->collectOrderReward();
  }
  EXPECT_EQ(plays(), 0) << "not before the post";
  post();
  post();
  EXPECT_EQ(plays(), 1);
  ASSERT_FALSE(script().calls("completeAction").empty());
  EXPECT_EQ(script().calls("completeAction")[0].args[0].asString(), "play");
  // A new collection has to listen again after the earlier observer was used up, which takes the
  // total from 1 to 2.
  reward(5, 1);
  truck->collectOrderReward();
  post();
  EXPECT_EQ(plays(), 2);
}

TEST_F(OrderTruckTest, ATapOnTheTruckActsOnlyWhileItIsParked) {
  // The points below are turned into world coordinates through the truck, so the holder must be in
  // place first.
  holder->setPosition(at(kBoard));
  const engine::Size box = truck->contentNode_->boundingBox().size;
  const float middle = truck->contentNode_->getPosition().y;
  auto world = [&](float x, float y) { return truck->convertToWorldSpace(engine::Point(x, y)); };
  struct Spot {
    const char* name;
    engine::Point point;
    bool hit;
  };
  // The box is centred on x = 0 and on the content node's height. Each outer point lies 1 unit
  // beyond an edge, and the inner one 1 unit within it.
  const Spot spots[] = {
      {"centre", world(0, middle), true},
      {"inside the right edge", world(box.width / 2 - 1, middle), true},
      {"outside the right edge", world(box.width / 2 + 1, middle), false},
      {"outside the left edge", world(-box.width / 2 - 1, middle), false},
      {"above the top", world(0, middle + box.height / 2 + 1), false},
      {"below the bottom", world(0, middle - box.height / 2 - 1), false},
  };
  for (const Spot& s : spots) {
    EXPECT_EQ(truck->handleSingleTouchEvent(kBoard, s.point), s.hit) << s.name;
    // A hit on the parked truck opens the orders pop-up; it has to go before the next point is
    // tried.
    manager->removeAllPopUps();
    app.step();
  }

  for (int view : {kTKtruckNormal, kTKtruckDeliverOrder, kTKtruckTurnDuringOrder, kTKtruckDeliverOrderAway,
                   kTKtruckReturning, kTKtruckTurnDuringReturning, kTKtruckReturningToBoard,
                   kTKtruckParkedWithReward, kTKtruckParkedEmpty}) {
    SCOPED_TRACE(view);
    // The normal view is tried on a newly built truck, the others by setting the view. The world
    // helper reads the member each time, so it follows the replacement.
    if (view == kTKtruckNormal) truck = freshTruck();
    else truck->setTruckView(view);
    // Relies on the two parked views having the highest values of those listed.
    const bool parked = view == kTKtruckNormal || view >= kTKtruckParkedWithReward;
    const int taps = tapSounds();
    // A moving truck still takes the tap and returns true; it just opens nothing and makes no
    // sound.
    EXPECT_TRUE(truck->handleSingleTouchEvent(kBoard, world(0, middle)));
    EXPECT_EQ(hud->getChildByTag(kPopUpTagOrders) != nullptr, parked);
    EXPECT_EQ(tapSounds() - taps, parked ? 1 : 0);
    manager->removeAllPopUps();
    app.step();
  }
}

TEST_F(OrderTruckTest, ATapWithAPendingRewardCollectsIt) {
  reward(9, 4);
  truck->setTruckView(kTKtruckParkedWithReward);
  const int taps = tapSounds();
  const int32_t coins = user->getCoins();
  truck->truckPressed();
  EXPECT_EQ(user->getCoins(), coins + 9);
  EXPECT_EQ(truck->getTruckView(), kTKtruckParkedEmpty);
  // The same tap must not also open the orders: collecting the reward uses it up.
  EXPECT_EQ(hud->getChildByTag(kPopUpTagOrders), nullptr);
  EXPECT_EQ(tapSounds(), taps) << "no tap sound after a collection";
}

TEST_F(OrderTruckTest, ABusyPopUpManagerLetsTheTapOnlyFillTheBoard) {
  ASSERT_EQ(orders()->getOrdersMap()->count(), 0u);
  TKOrdersPopup* other = TKOrdersPopup::sharedOrderPopup();
  ASSERT_NE(other, nullptr);
  // The manager is now occupied, so the truck's own request to show the orders must add nothing to
  // the stack.
  manager->addAndShowPopUp(other);
  const unsigned stacked = manager->getStackedPopUpCount();
  const int taps = tapSounds();
  truck->truckPressed();
  EXPECT_EQ(manager->getStackedPopUpCount(), stacked);
  EXPECT_GT(orders()->getOrdersMap()->count(), 0u) << "the free positions were filled";
  EXPECT_EQ(tapSounds(), taps + 1);
}

TEST_F(OrderTruckTest, DepthFollowsTheCellUnderTheTruck) {
  for (GridPoint cell : {kBoard, kReturnTurn, makeGridPoint(5, 30)}) {
    holder->setPosition(at(cell));
    farm()->moveLayerToModelPoint(cell, 0, false);  // drawn only while on screen
    app.step();
    // The cell is read back from the holder's position instead of reusing the loop's cell, so
    // rounding at a cell border cannot upset the comparison. For (19, 14) the depth is 48 * 19 +
    // 38 * 17 + 1824 = 3382: a step in x counts 48, a step in y 38.
    const GridPoint under = TKUtil::convertLayerPointToGridPoint(holder->getPosition());
    EXPECT_EQ(holder->getZOrder(), 48 * under.x + 38 * (under.y + 3) + 1824) << cell.x << "," << cell.y;
  }
}

TEST_F(OrderTruckTest, TheTruckShowsOnlyInsideTheWindowMargins) {
  HelloWorld* layer = farm()->getMainLayer();
  // At scale 1 the (sx - 1) and (sy - 1) terms below would be zero and go untested.
  layer->setScale(1.5f);
  const double sx = layer->getScaleX(), sy = layer->getScaleY();
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  const engine::Size box = truck->contentNode_->boundingBox().size;
  // For a box of 100 by 100 in a window of 1000 by 600 at scale 1.5 the limits are -85.5 on the
  // left, 1250 + 22.5 = 1272.5 on the right, -40 at the bottom and 708 + 35 = 743 at the top. The
  // bottom limit ignores the scale.
  const double left = -box.width * 0.57 * sx;
  const double right = window.width * 1.25 + box.width * 0.45 * (sx - 1);
  const double bottom = -box.height * 0.4;
  const double top = window.height * 1.18 + box.height * 0.7 * (sy - 1);
  const double midX = window.width / 2, midY = window.height / 2;
  struct Case {
    const char* name;
    double x, y;
    bool shown;
  };
  // Each pair lies 1 unit either side of one limit with the other axis in the middle of the
  // window, so a single margin decides each row.
  const Case cases[] = {
      {"outside the left margin", left - 1, midY, false},  {"inside the left margin", left + 1, midY, true},
      {"outside the right margin", right + 1, midY, false}, {"inside the right margin", right - 1, midY, true},
      {"below the bottom margin", midX, bottom - 1, false}, {"above the bottom margin", midX, bottom + 1, true},
      {"above the top margin", midX, top + 1, false},      {"below the top margin", midX, top - 1, true},
  };
  for (const Case& c : cases) {
    // The limits are window coordinates, while the holder is placed in those of the scaled layer.
    holder->setPosition(layer->convertToNodeSpace(engine::Point(static_cast<float>(c.x), static_cast<float>(c.y))));
    app.step();
    EXPECT_EQ(truck->isVisible(), c.shown) << c.name;
  }
}

// A document with only the goods, and those of the wrong kind: each member is reported, and the
// truck still drives, pays and answers taps (none hit it).
TEST_F(OrderTruckTest, ATruckWithoutItsLayoutMembersStillDrivesAndPays) {
  // Has to be written before getInstance, which builds a separate truck from this file. The plain
  // node offered as boxes_ is refused for its kind, so that member is reported twice: as the wrong
  // kind and as missing.
  app.writeFile(TKOrderTruck::kLayoutFile,
                R"({"root": {"class": "TKOrderTruck", "children": [{"class": "Node", "member": "boxes_"}]}})");
  holder->removeAllChildrenWithCleanup(true);
  // Holds a reference of its own, so the truck is still there for the last line after it has left
  // the holder.
  engine::RefPtr<TKOrderTruck> bare = engine::RefPtr<TKOrderTruck>::retain(TKOrderTruck::getInstance());
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(logCount("boxes_ is not of the expected kind"), 1);
  for (const char* member : {"mainNode_", "contentNode_", "boxes_", "coinsSack1_", "coinsSack2_"})
    EXPECT_EQ(logCount(std::string("layout member ") + member + " is missing"), 1) << member;
  bare->setParentNode(holder.get());
  holder->addChild(bare.get());
  reward(3, 1);
  bare->resetTruckPosition(kTKtruckNormal);
  bare->collectOrderReward();
  EXPECT_EQ(bare->getTruckView(), kTKtruckParkedEmpty);
  bare->deliverOrder(0);
  // 35 * 50 frames of 20 ms are 35 s, more than the 32.6 s that the whole trip takes without a
  // delay.
  for (int i = 0; i < 35 * 50; ++i) app.step(1, kFrame);
  // The reward was collected before this trip, so the view says that the truck came back, not that
  // something is pending.
  EXPECT_EQ(bare->getTruckView(), kTKtruckParkedWithReward);
  // Without a content node there is no box to hit, so even a tap right on the holder is declined.
  EXPECT_FALSE(bare->handleSingleTouchEvent(kBoard, holder->convertToWorldSpace(engine::Point(0, 0))));
  bare->removeFromParentAndCleanup(true);
  // Unhooks the truck from the manager before the last reference goes, so the manager keeps no
  // pointer to a truck that is gone.
  if (engine::LayoutAnimationManager* m = bare->getAnimationManager()) m->setDelegate(nullptr);
}

}  // namespace
}  // namespace orderstest
