// The train on the farm on the manual clock: arrival and departure on the server clock, the
// arrival's bookkeeping, a neighbour's departing train, taps on the standing train, the cars'
// layout and pictures, the engine's timelines and the off-screen tests of engine and cars.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Common/Settings/Settings.h"
#include "Classes/Farm/HelloWorld.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/TrainOrders/TKTrainCar.h"
#include "Classes/UI/TrainOrders/TKTrainEngine.h"
#include "Classes/UI/TrainOrders/TKUITrain.h"
#include "TrainRunFixture.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"

namespace traintest {
namespace {

// This and the next value repeat the intervals that SetUp() writes into the constants as JSON
// text. Change them together, or the waits below run against a different timetable.
constexpr int64_t kStationSeconds = 60;
constexpr int64_t kArrivalSeconds = 120;
// Time moves in frames of this length, so an event can show up to a frame after it falls due. The
// tests leave at least 0.3 s between a due time and the check on it.
constexpr int64_t kFrameMillis = 100;

class MovingTrainTest : public TrainRunTest {
 protected:
  // The base fixture must be up before the constants are replaced, and the intro is settled last.
  // introSeen() is virtual and is asked here rather than in a constructor, where a derived
  // override would not be reached yet.
  void SetUp() override {
    TrainRunTest::SetUp();
    useConstants(R"({"train_unlockLevel": 2, "train_base_points": 30, "train_on_station_interval": 60,)"
                 R"( "train_arrival_interval": 120})");
    if (introSeen()) introDone();
  }
  virtual bool introSeen() const { return true; }
  // Asks the manager anew on each call, so it follows a reload of the train, which a pointer kept
  // from before resetTrainUI() would not.
  static TKUITrain* view() { return manager()->getTrainView(); }
  // Turns a grid cell into a position through the background map, so the expected places follow
  // the map instead of being fixed numbers.
  static engine::Point at(GridPoint cell) {
    return Settings::getPositionAt(TKMainController::getMainController()->getBackgroundTMXLayer(), cell);
  }
  void advance(double seconds) { app.advanceSeconds(seconds, kFrameMillis); }
  static int64_t serverNow() { return VGGameLoader::sharedInstance()->getServerTime(); }
  static void expectAt(GridPoint cell) {
    const engine::Point want = at(cell);
    EXPECT_NEAR(view()->getPositionX(), want.x, 0.5f);
    EXPECT_NEAR(view()->getPositionY(), want.y, 0.5f);
  }
  // Run this before taking the orders manager from the state, so that the manager is the visited
  // farm's. The game mode is switched before the reply is loaded. An ASSERT leaves only the
  // function it stands in, so after a failed load the calling test still goes on.
  void visitNeighbour() {
    state()->setGameMode(kGameModeVisitingNeighbour);
    KWRef<KWMap> reply = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(
        R"({"data": {"user": {"cid": "n5", "coins": 50, "bucks": 5, "level": 9, "obj_max_id": 12,)"
        R"( "tutorial_step": 27, "tutorial_substep": 0, "updated": 1700000000, "vouchers_ts": 1700000100,)"
        R"( "language": "en"}, "following": 0}})"));
    ASSERT_TRUE(state()->loadGameStateFromServer(reply.get())) << os::testing::logText();
  }
};

TEST_F(MovingTrainTest, TravellingTrainArrivesStandsDepartsAndWaitsForTheNext) {
  // With A = kNow + 100 and a stop of 60 s, the checks fall at 84.5, 85.5, 100.3, 158.3 and 160.8
  // s. They lie on both sides of the approach's start at 85 and of the departure at 160, and just
  // after the arrival at 100.
  const int64_t arrival = kNow + 100;
  loadRun(manager(), arrival, {}, false);
  manager()->loadUITrain();
  ASSERT_NE(view(), nullptr);
  EXPECT_TRUE(view()->isArrivalArmed());
  expectAt(TKUITrain::kTrackStart);

  advance(84.5);  // until just before A - 15
  EXPECT_FALSE(manager()->isTrainMoving());
  advance(1);
  EXPECT_TRUE(manager()->isTrainMoving()) << "the approach starts 15 s before the arrival";
  EXPECT_FALSE(view()->isAtStation());
  // The run's points stay unset during the approach; the arrival sets them, as the reward check
  // after the next wait shows.
  EXPECT_FALSE(manager()->getTrainObject()->isTrainPointsSet());

  advance(14.8);
  EXPECT_TRUE(view()->isAtStation());
  EXPECT_FALSE(manager()->isTrainMoving());
  expectAt(TKUITrain::kStationStop);
  EXPECT_EQ(manager()->getTrainObject()->getTrainOrderRewardTrainPoints(), kBasePoints);
  EXPECT_NE(pendingRecord("train"), nullptr) << "the arrival is recorded";
  EXPECT_EQ(events("TRAINORDERADDNEW").size(), 1u);
  EXPECT_TRUE(view()->isDepartureArmed());

  // Standing: the points are recorded once.
  TKDeltaManager::sharedDeltaManager()->resetDelta();
  // The delta was emptied just before this wait, so a "train" record found at the end of the test
  // was made after the arrival's own record.
  advance(kStationSeconds - 2);
  EXPECT_TRUE(view()->isAtStation());
  advance(2.5);  // past A + S
  EXPECT_FALSE(view()->isAtStation());
  EXPECT_TRUE(manager()->isTrainMoving());
  EXPECT_EQ(events("TRAINORDERADDNEW").size(), 1u);
  // Read up to a second after the real departure and in whole seconds, which is why the comparison
  // below allows a difference of 1.
  const int64_t departedAt = serverNow();
  const int64_t next = manager()->getTrainObject()->getTrainArrivedAt();
  // The interval counts from the departure, not from the previous arrival: leaving at about kNow +
  // 160 gives kNow + 280, where counting from the arrival would give kNow + 220.
  EXPECT_NEAR(static_cast<double>(next), static_cast<double>(departedAt + kArrivalSeconds), 1.0)
      << "the next run comes an arrival interval after the departure";

  // The model already names the next arrival while the train is still rolling out; the view arms
  // that arrival once the move to the track end is over.
  advance(TKUITrain::kFromStationMoveTime + 0.3);
  EXPECT_FALSE(manager()->isTrainMoving());
  expectAt(TKUITrain::kTrackEnd);
  EXPECT_TRUE(view()->isArrivalArmed()) << "waiting for the next train";
  EXPECT_EQ(pendingRecord("train") == nullptr, false) << "the settled run and the next one are recorded";
}

TEST_F(MovingTrainTest, ArrivalUnderTheApproachAheadStartsAtOnceAndStillTakesItsFifteenSeconds) {
  // The arrival is 5 s away but the approach takes 15 s, so it cannot start early enough. The
  // train sets off at once and is late: at 14.3 s it is still moving, at 15.5 s it stands, about
  // 10 s after its nominal arrival.
  loadRun(manager(), kNow + 5, {}, false);
  manager()->loadUITrain();
  advance(0.3);
  EXPECT_TRUE(manager()->isTrainMoving());
  advance(TKUITrain::kTowardsStationMoveTime - 1);
  EXPECT_FALSE(view()->isAtStation()) << "still on its way at A";
  advance(1.2);
  EXPECT_TRUE(view()->isAtStation());
}

TEST_F(MovingTrainTest, DepartureTimeAlreadyPassedFiresAtOnce) {
  // Arrived 30 s ago with a stop of 60 s, so the train loads standing and its departure is armed
  // for kNow + 30.
  loadRun(manager(), kNow - 30, {});
  manager()->loadUITrain();
  ASSERT_TRUE(view()->isAtStation());
  EXPECT_TRUE(view()->isDepartureArmed());
  setNow(kNow + 100);  // the clock jumped past A + S
  // The jump puts the clock 70 s past the departure. Scheduling again works out the wait from the
  // new time, and a wait that has already run out must fire within the next three frames.
  view()->scheduleMoveEvent();
  advance(0.3);
  EXPECT_FALSE(view()->isAtStation());
  // isTrainMoving() is true for an approach as well as for a departure, so this check tells the
  // two apart.
  EXPECT_FALSE(view()->isArriving());
  EXPECT_TRUE(manager()->isTrainMoving());
}

TEST_F(MovingTrainTest, NeighboursDepartingTrainStaysAtTheTrackEndWithItsRequestsExpired) {
  visitNeighbour();
  // Taken after the visit has loaded. The test keeps this manager and its view in locals because
  // view() goes through manager().
  TKTrainOrdersManager* neighbours = state()->getTrainOrdersManager();
  // Arrived 50 s ago, so 10 s of the stop remain; the 10.5 s in the wait below cover them. The
  // list sets up the orders "0" to "2": the checks expect "0" to expire with the departure and "2"
  // to stay filled by its owner.
  loadRun(neighbours, kNow - 50, {1, 1, 3});
  neighbours->loadUITrain();
  TKUITrain* train = neighbours->getTrainView();
  ASSERT_NE(train, nullptr);
  ASSERT_TRUE(train->isAtStation());
  // The player's own points and experience before the departure; a neighbour's train that leaves
  // must change neither.
  const uint32_t points = trainPoints();
  const uint64_t xp = experience();
  // Drops the calls made while visiting and loading, so the look for a cancel request covers only
  // the departure.
  script().clearCalls();

  advance(10.5 + TKUITrain::kFromStationMoveTime + 0.5);
  EXPECT_FALSE(train->isAtStation());
  EXPECT_FALSE(neighbours->isTrainMoving());
  const engine::Point end = at(TKUITrain::kTrackEnd);
  EXPECT_NEAR(train->getPositionX(), end.x, 0.5f);
  EXPECT_FALSE(train->isArrivalArmed()) << "no next train on a neighbour's farm";
  EXPECT_EQ(neighbours->getTrainOrderForId("0")->getOrderState(), kTrainOrderStateHelpExpired);
  EXPECT_EQ(neighbours->getTrainOrderForId("2")->getOrderState(), kTrainOrderStateFilledByOwner);
  EXPECT_EQ(trainPoints(), points);
  EXPECT_EQ(experience(), xp);
  EXPECT_TRUE(fetchesTo("/train/cancel").empty()) << "a visitor withdraws nothing";
  // Undoes visitNeighbour(): the pop-ups go first, then the neighbour's state, and the mode
  // returns to the own farm last. The locals taken from the neighbour's state are not used after
  // this.
  state()->getPopUpManager()->removeAllPopUps();
  state()->resetNeighborGameState();
  state()->setGameMode(kGameModeOwnFarm);
}

TEST_F(MovingTrainTest, OnlyATapInTheBandOnTheStandingTrainOpensTheOrders) {
  // Each of the last three rows changes one thing from the first: the cell's x from 12 to 4, its y
  // from -3 to -6, or the train from standing to moving. A failure therefore points at one
  // condition.
  const struct {
    const char* name;
    GridPoint cell;
    bool standing;
    bool opens;
  } cases[] = {
      {"on the standing train", {12, -3}, true, true},
      {"left of the band", {4, -3}, true, false},
      {"below the band", {12, -6}, true, false},
      {"on a moving train", {12, -3}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the train of the previous row, so that loadUITrain() builds one from the run loaded
    // for this row.
    manager()->resetTrainUI();
    loadRun(manager(), c.standing ? kNow - 30 : kNow + 5, {});
    manager()->loadUITrain();
    // An arrival 5 s ahead lies inside the 15 s approach, so three frames are enough to have the
    // train moving.
    if (!c.standing) advance(0.3);
    ASSERT_NE(view(), nullptr);
    // The result is false even when the tap opens the orders, so the effect has to be read from
    // the pop-up instead of the return value.
    EXPECT_FALSE(view()->handleSingleTouchEvent(c.cell, engine::Point(0, 0))) << "never takes the tap";
    EXPECT_EQ(manager()->isOrdersPopUpOpened(), c.opens);
    // Closes what this row opened; otherwise the next row could find the orders still open and
    // misread its own tap.
    state()->getPopUpManager()->removeAllPopUps();
  }
}

TEST_F(MovingTrainTest, CarsFollowTheirPredecessorsAndSkipStrayKeys) {
  loadRun(manager(), kNow - 30, {});
  manager()->loadUITrain();
  TKUITrain* train = view();
  ASSERT_NE(train, nullptr);
  TKTrainEngine* engineNode = train->getEngine();
  ASSERT_NE(engineNode, nullptr);
  ASSERT_NE(engineNode->getEngineImage(), nullptr);

  KWRef<TKTrainModel> model = KWMakeRef<TKTrainModel>();
  // A car's key is its place from 0 and its tag is the key plus 1, so "0" to "3" become tags 1 to
  // 4. Key "7" lies outside the four places and must be logged and left out, not added as a fifth
  // car.
  model->updateTrainCar("0", kTrainCarsTypeAnimal, kTrainCarsColorSecond);
  model->updateTrainCar("1", kTrainCarsTypeMakerA, kTrainCarsColorFirst);
  model->updateTrainCar("2", kTrainCarsTypeCropsAndFruit, kTrainCarsColorThird);
  model->updateTrainCar("3", kTrainCarsTypeLast, kTrainCarsColorPlain);
  model->updateTrainCar("7", kTrainCarsTypeMakerB, kTrainCarsColorFirst);
  manager()->resetTrainUI();
  // Built directly and not through the manager, so the cars come only from the model passed in
  // here.
  TKUITrain fresh(true, false);
  fresh.updateTrainCars(model.get());
  EXPECT_EQ(fresh.getCarCount(), 4);
  EXPECT_TRUE(os::testing::logContains("train car id 7 skipped"));
  const float engineWidth = fresh.getEngine()->getEngineImage()->boundingBox().size.width;
  // The first car hangs on the engine: its x is the engine's x less the engine picture's width and
  // 25 more, and its y is -35.
  engine::Point expected(fresh.getEngine()->getPositionX() - engineWidth - 25, -35);
  for (int tag = 1; tag <= 4; ++tag) {
    SCOPED_TRACE(tag);
    TKTrainCar* car = fresh.getCar(tag);
    ASSERT_NE(car, nullptr);
    // The draw order falls from 99 to 96 along the train, so a car nearer the engine lies above
    // the one behind it.
    EXPECT_EQ(car->getZOrder(), 100 - tag);
    EXPECT_FLOAT_EQ(car->getPositionX(), expected.x);
    EXPECT_FLOAT_EQ(car->getPositionY(), expected.y);
    const float width = car->getCarImage()->boundingBox().size.width;
    const float animal = car->getCarType() == kTrainCarsTypeAnimal ? 1 : 0;
    // The step to the next car depends on the car in front: an animal car moves it 20 further left
    // and 39 further up. Here y runs -35, then 133 after the animal car (129 + 39), then 262, then
    // 388 for the last car, which sits 3 lower than 391.
    expected = engine::Point(expected.x - (width - 65 + 20 * animal), expected.y + 129 + 39 * animal);
    if (tag == 3) expected.y -= 3;  // the next one is the last car
  }

  // Only "3": the last car has no predecessor and stays at the holder's origin.
  KWRef<TKTrainModel> lastOnly = KWMakeRef<TKTrainModel>();
  lastOnly->updateTrainCar("3", kTrainCarsTypeLast, kTrainCarsColorPlain);
  TKUITrain alone(true, false);
  alone.updateTrainCars(lastOnly.get());
  EXPECT_EQ(alone.getCarCount(), 1);
  // Looked up under tag 4 although it is the only car: the tag comes from the key "3", not from
  // the number of cars added.
  ASSERT_NE(alone.getCar(4), nullptr);
  EXPECT_EQ(alone.getCar(4)->getPosition(), engine::Point(0, 0));
}

TEST_F(MovingTrainTest, CarPicturesFollowTypeAndColour) {
  TKUITrain train(true, false);  // loads the frames of the last car and the shadows
  // The colour picks the file's ending: none for the first, _02 for the second, _03 for the third.
  // Both maker types share one shadow. Type 9 is unknown, so the car stores the type but keeps
  // both pictures.
  const struct {
    int type;
    int colour;
    const char* car;  // "" keeps the picture
    bool carIsFrame;
    const char* shadow;
  } cases[] = {
      {kTrainCarsTypeAnimal, kTrainCarsColorSecond, "animal_car_02.png", false, "shadow.png"},
      {kTrainCarsTypeLast, kTrainCarsColorPlain, "back_car.png", true, "shadow_03.png"},
      {kTrainCarsTypeMakerA, kTrainCarsColorFirst, "maker_carA.png", false, "shadow_02.png"},
      {kTrainCarsTypeMakerB, kTrainCarsColorThird, "maker_carB_03.png", false, "shadow_02.png"},
      {9, kTrainCarsColorFirst, "", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.colour));
    // No parent node holds this car, so the reference keeps it alive for the length of the row.
    engine::RefPtr<TKTrainCar> car = engine::RefPtr<TKTrainCar>::retain(TKTrainCar::getInstance());
    ASSERT_NE(car, nullptr);
    engine::Texture2D* carBefore = car->getCarImage()->getTexture();
    engine::Texture2D* shadowBefore = car->getShadowImage()->getTexture();
    car->updateCarImage(c.type, c.colour);
    EXPECT_EQ(car->getCarType(), c.type);
    // An empty name marks the unknown type. The row compares with the textures read before the
    // update and leaves before the lookups below, which need a real name.
    if (!*c.car) {
      EXPECT_EQ(car->getCarImage()->getTexture(), carBefore);
      EXPECT_EQ(car->getShadowImage()->getTexture(), shadowBefore);
      continue;
    }
    engine::Texture2D* carTexture =
        c.carIsFrame ? engine::SpriteFrameCache::getInstance()->spriteFrameByName(c.car)->getTexture()
                     : engine::TextureCache::getInstance()->addImage(c.car);
    EXPECT_EQ(car->getCarImage()->getTexture(), carTexture);
    engine::SpriteFrame* shadow = engine::SpriteFrameCache::getInstance()->spriteFrameByName(c.shadow);
    ASSERT_NE(shadow, nullptr);
    // Frames cut from one sheet share its texture, so the texture could not tell the shadows
    // apart; the width of the cut-out rectangle is compared instead.
    EXPECT_EQ(car->getShadowImage()->getTextureRect().size.width, shadow->getRect().size.width);
  }
}

TEST_F(MovingTrainTest, EngineLoopsWhileMovingSlowsOnceAfterTheStopRequestAndStandsStill) {
  engine::RefPtr<TKTrainEngine> engineNode = engine::RefPtr<TKTrainEngine>::retain(TKTrainEngine::getInstance());
  ASSERT_NE(engineNode, nullptr);
  engine::LayoutAnimationManager* animations = engineNode->getAnimationManager();
  ASSERT_NE(animations, nullptr);
  // No running sequence gives a null name; it becomes an empty string so that the comparison fails
  // cleanly instead of building a string from null.
  const auto running = [&] {
    const char* name = animations->getRunningSequenceName();
    return std::string(name ? name : "");
  };
  // The next timeline depends on three things: whether the train moves, whether a stop was
  // requested, and which timeline ended. A request takes effect only when the loop ends, so after
  // "Slow_Start" the loop still follows. A standing train goes to "Stop" whatever ended.
  const struct {
    const char* name;
    bool moving;
    bool stopRequested;
    const char* finished;
    const char* next;
  } cases[] = {
      {"loop while moving", true, false, "Default Timeline", "Default Timeline"},
      {"slow down after the request", true, true, "Default Timeline", "Slow_End"},
      {"slow start goes on in the loop", true, true, "Slow_Start", "Default Timeline"},
      {"slow end goes on in the loop", true, false, "Slow_End", "Default Timeline"},
      {"standing", false, false, "Slow_End", "Stop"},
      {"standing, any name", false, true, "Default Timeline", "Stop"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    manager()->setTrainMoving(c.moving);
    engineNode->playAnimation("Stop");
    engineNode->completedAnimationSequenceNamed("Stop");  // consumes nothing
    if (c.stopRequested) engineNode->playEngineStopAnim();
    // Called by hand with the name of the timeline that is supposed to have ended, so no row has
    // to wait for an animation to play out.
    engineNode->completedAnimationSequenceNamed(c.finished);
    EXPECT_EQ(running(), c.next);
  }
  // The request is used once.
  manager()->setTrainMoving(true);
  // One request, two loop ends: the first end uses the request up and plays "Slow_End", the second
  // finds none and returns to the loop.
  engineNode->playEngineStopAnim();
  engineNode->completedAnimationSequenceNamed("Default Timeline");
  engineNode->completedAnimationSequenceNamed("Default Timeline");
  EXPECT_EQ(running(), "Default Timeline");
  manager()->setTrainMoving(false);
}

TEST_F(MovingTrainTest, EngineAndCarsAreDrawnOnlyWhileOnScreen) {
  TKUITrain train(true, false);
  // At scale 1 the picture widths are window units, so the limits can be given as multiples of the
  // width.
  TKMainController::getMainController()->getMainLayer()->setScale(1);
  engine::RefPtr<engine::Node> holder = engine::RefPtr<engine::Node>::retain(engine::Node::create());
  app.scene()->addChild(holder.get());
  engine::RefPtr<TKTrainEngine> engineNode = engine::RefPtr<TKTrainEngine>::retain(TKTrainEngine::getInstance());
  engine::RefPtr<TKTrainCar> car = engine::RefPtr<TKTrainCar>::retain(TKTrainCar::getInstance());
  engine::RefPtr<TKTrainCar> last = engine::RefPtr<TKTrainCar>::retain(TKTrainCar::getInstance());
  car->updateCarImage(kTrainCarsTypeMakerA, kTrainCarsColorFirst);
  last->updateCarImage(kTrainCarsTypeLast, kTrainCarsColorPlain);
  for (engine::Node* node : {static_cast<engine::Node*>(engineNode.get()), static_cast<engine::Node*>(car.get()),
                             static_cast<engine::Node*>(last.get())})
    holder->addChild(node);
  // The rows bracket each limit: one width for the engine, between 1.4 and 1.5 for a car, between
  // 2.2 and 2.3 for the last car. A car 200 wide is thus drawn at x = -280 and hidden at -300. The
  // order matters for the final row, which shows the car again after an earlier row hid it.
  const struct {
    const char* name;
    engine::Node* node;
    float width;
    float factor;  // of the picture width, from the window's left edge
    bool shown;
  } cases[] = {
      {"engine at -w", engineNode.get(), engineNode->getEngineImage()->boundingBox().size.width, -1.0f, true},
      {"engine past -w", engineNode.get(), engineNode->getEngineImage()->boundingBox().size.width, -1.02f, false},
      {"car at -1.4 w", car.get(), car->getCarImage()->boundingBox().size.width, -1.4f, true},
      {"car at -1.5 w", car.get(), car->getCarImage()->boundingBox().size.width, -1.5f, false},
      {"last car at -2.2 w", last.get(), last->getCarImage()->boundingBox().size.width, -2.2f, true},
      {"last car at -2.3 w", last.get(), last->getCarImage()->boundingBox().size.width, -2.3f, false},
      {"car on screen", car.get(), car->getCarImage()->boundingBox().size.width, 1.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.node->setPosition(engine::Point(c.factor * c.width, 100));
    // Visiting the node runs its off-screen test at once, without a drawn frame.
    c.node->visit();
    EXPECT_EQ(c.node->isVisible(), c.shown);
  }
  holder->removeFromParentAndCleanup(true);
}

// Drawn frames, not single visits: a node that hid itself off screen is walked again and shows
// once the train is back on screen.
TEST_F(MovingTrainTest, EngineAndCarsHiddenOffScreenShowAgainInTheNextFrames) {
  loadRun(manager(), kNow - 30, {});
  manager()->loadUITrain();
  TKUITrain* train = view();
  ASSERT_NE(train, nullptr);
  ASSERT_NE(train->getEngine(), nullptr);
  ASSERT_NE(train->getCar(1), nullptr);
  engine::Node* layer = train->getParent();
  // The position the train was loaded with, put back at the end of the test.
  const engine::Point home = train->getPosition();
  const struct {
    const char* name;
    float worldX;
    bool shown;
  } cases[] = {
      {"engine and first car left of the window", -300, false},
      {"back on screen", 400, true},
      {"off again", -300, false},
      {"on again", 400, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows give window positions, but the train is placed in its parent layer, which can be
    // scaled and shifted; without the conversion -300 need not lie off screen.
    train->setPosition(layer->convertToNodeSpace(engine::Point(c.worldX, 300)));
    app.step(2);
    EXPECT_EQ(train->getEngine()->isVisible(), c.shown);
    EXPECT_EQ(train->getCar(1)->isVisible(), c.shown);
  }
  train->setPosition(home);
}

// Runs on the same fixture with the intro not yet seen, so SetUp() leaves out introDone() and the
// train loads in tutorial mode.
class TrainIntroTest : public MovingTrainTest {
 protected:
  bool introSeen() const override { return false; }
};

TEST_F(TrainIntroTest, HudStaysOffAfterTheIntroUntilTheFirstArrival) {
  manager()->loadStation();
  manager()->loadUITrain();
  ASSERT_NE(view(), nullptr);
  EXPECT_TRUE(view()->isTutorialMode());
  auto* home = dynamic_cast<engine::MenuItem*>(app.findByMember("homeButton_"));
  ASSERT_NE(home, nullptr);
  EXPECT_FALSE(home->isEnabled());
  // Tutorial mode ends within the time of one departure, and the first train sets off straight
  // after it instead of waiting out the arrival interval of 120 s.
  advance(TKUITrain::kFromStationMoveTime + 0.3);
  EXPECT_FALSE(view()->isTutorialMode());
  EXPECT_TRUE(view()->isArriving()) << "the first train comes in";
  EXPECT_FALSE(home->isEnabled()) << "still off while it approaches";
  // The home button comes back with the arrival, not with the end of the tutorial, so it is
  // checked on both sides of this wait.
  advance(TKUITrain::kTowardsStationMoveTime + 0.3);
  EXPECT_TRUE(view()->isAtStation());
  EXPECT_TRUE(home->isEnabled());
}

}  // namespace
}  // namespace traintest
