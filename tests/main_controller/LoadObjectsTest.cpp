// The farm load: every placed object on the farm layer and in its grid, the truck, scenery and
// ambient sound, what the game mode changes, the farm or the opening story, the daily-login
// raccoon and the return-day events.
#include <gtest/gtest.h>

#include "MainControllerFixture.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "Classes/Sound/TKEnvironmentalSoundController.h"
#include "Classes/Farm/TKExtendedGridController.h"
#include "Classes/GameState/TKGameStateHandler.h"
#include "Classes/GameState/TKGameRestartManager.h"
#include "Classes/Loader/TKApplication.h"
#include "Classes/UI/TKStoryLayer/TKStoryLayer.h"
#include "Classes/Farm/TKUIFeaturedItem.h"
#include "Classes/UI/Gifts/TKGiftManager.h"
#include "Classes/UI/Gifts/TKUIGiftBox.h"
#include "Classes/UI/TrainOrders/TKTrainOrdersManager.h"
#include "Classes/UI/TrainOrders/TKTrainStation.h"
#include "Classes/UI/TrainOrders/TKUITrain.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/GameState/TKUserState.h"
#include "Classes/Social/TKSocialQuestManager.h"
#include "Classes/Common/Settings/Settings.h"
#include "Classes/UI/Quests/TKQuestManager.h"
#include "Classes/UI/TKDailyLogin/TKRacoon.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "tests/support/ServerClock.h"
#include "tests/support/UtcTimeZone.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"
#include "platform/os/os.h"

namespace maincontroller {
namespace {

// The tests run one pattern: loadReply turns a connect reply into the game state, loadObjects or a
// narrower controller call acts on it, and the farm layer, the grids and the managers are then
// inspected. The reply has to be read before the load, since the objects, the tutorial flags and
// the game mode come from it. Tests with a table of cases rebuild the whole fixture for each row,
// so nothing placed by one row is seen by the next. The constant here sets all 32 flags of the
// first tutorial word; a test clears one step with "& ~bit(step)".
constexpr uint32_t kAllSteps = 0xffffffffu;

TEST_F(MainControllerTest, LoadPutsEverySpriteOnTheFarmLayerAndInItsGrid) {
  loadReply(kAllSteps);
  controller->loadObjects();
  // kPlaced repeats the ids and cells that gridObjects writes into the reply, so the two have to
  // be changed together.
  for (const Placed& p : kPlaced) {
    SCOPED_TRACE(p.cid);
    TKUIObject* sprite = spriteOf(p.cid);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getParent(), farmLayer);
    // Locked land is only in the extended grid, whose lookups fall back on the farm's grid.
    const GridPoint at = makeGridPoint(p.x, p.y);
    EXPECT_EQ(controller->getExtendedGridController()->getUIObjectAtModelPoint(at), sprite);
    // Compares two truths: an ordinary object has to be found in the farm's grid, while locked
    // land must not be. For "e1" at (34, 44) the lookup has to give something other than the
    // sprite, so that both sides are false.
    EXPECT_EQ(controller->getGridController()->getUIObjectAtModelPoint(at) == sprite, !p.expansion);
  }
}

TEST_F(MainControllerTest, LoadAddsTruckSceneryAndAmbientSoundWithTheirTags) {
  loadReply(kAllSteps);
  controller->loadObjects();
  engine::Node* truckNode = farmLayer->getChildByTag(TKMainController::kTruckNodeTag);
  ASSERT_NE(truckNode, nullptr);
  TKOrderTruck* truck = TKOrderTruck::sharedInstance();
  EXPECT_EQ(truck->getParent(), truckNode);
  // The truck and the node that holds it carry the same tag, so the tag alone doesn't tell them
  // apart; the parent checks do.
  EXPECT_EQ(truck->getTag(), TKMainController::kTruckNodeTag);
  EXPECT_EQ(truck->getParentNode(), truckNode);
  // 0 goes with the truck's tutorial step being done, as it is with every flag set;
  // TruckStartsAwayUntilItsTutorialStepIsDone covers the 1.
  EXPECT_EQ(truck->getStartPosition(), 0);

  engine::Node* scenery = farmLayer->getChildByTag(kPopUpTagScenery);
  ASSERT_NE(scenery, nullptr);
  EXPECT_EQ(scenery->getZOrder(), -2);
  EXPECT_EQ(scenery->getPosition(), engine::Point(-820, 220));
  EXPECT_FLOAT_EQ(scenery->getScale(), 2.0f);
  EXPECT_NE(dynamic_cast<TKEnvironmentalSoundController*>(farmLayer->getChildByTag(kPopUpTagAmbientSound)),
            nullptr);

  // A second load (the return home) replaces the scenery and the sound instead of adding more.
  controller->loadObjects();
  // Counting the children shows duplicates, which a lookup by tag would hide by returning a single
  // match.
  int sceneries = 0, sounds = 0;
  for (engine::Ref* r : *farmLayer->getChildren()) {
    auto* child = static_cast<engine::Node*>(r);
    // A comparison adds 1 when the tag matches and 0 otherwise.
    sceneries += child->getTag() == kPopUpTagScenery;
    sounds += child->getTag() == kPopUpTagAmbientSound;
  }
  EXPECT_EQ(sceneries, 1);
  EXPECT_EQ(sounds, 1);

  // The truck watches the node it drives in: once the farm drops that node, it reads null.
  engine::Node* holder = truck->getParentNode();
  // The holder is read again here because the second load has run since truckNode was fetched.
  ASSERT_NE(holder, nullptr);
  // References still waiting in the autorelease pool would keep the node alive after its removal,
  // and the truck would then still see it.
  engine::AutoreleasePool::getInstance()->clear();  // as the frame's end does
  holder->removeFromParentAndCleanup(true);
  EXPECT_EQ(truck->getParentNode(), nullptr);
}

TEST_F(MainControllerTest, LoadPlacesTheStationAndTheTrainOfALockedFarm) {
  loadReply(kAllSteps);
  controller->loadObjects();
  // The cast gives null both when no child has the tag and when the child is of another type, so
  // one assertion covers both.
  auto* station = dynamic_cast<TKTrainStation*>(farmLayer->getChildByTag(TKTrainStation::kStationTag));
  ASSERT_NE(station, nullptr);
  EXPECT_EQ(station->getPosition(), engine::Point(3870, 2400));
  // Below the unlock level (500 without constants) the train is parked at its intro stop.
  TKUITrain* train = TKGameState::sharedGameState()->getTrainOrdersManager()->getTrainView();
  ASSERT_NE(train, nullptr);
  EXPECT_EQ(train->getParent(), reinterpret_cast<engine::Node*>(farmLayer));
  EXPECT_TRUE(train->isAtIntroStop());
  // The reply's player is at level 7, far below the 500 needed, so the load must leave the train
  // without an orders map.
  EXPECT_EQ(TKGameState::sharedGameState()->getTrainOrdersManager()->getOrdersMap(), nullptr);
}

// Clears bit 22 alone and leaves the other steps done, so a changed start position can come from
// no other step.
TEST_F(MainControllerTest, TruckStartsAwayUntilItsTutorialStepIsDone) {
  loadReply(kAllSteps & ~bit(kTruckStep));
  controller->loadObjects();
  EXPECT_EQ(TKOrderTruck::sharedInstance()->getStartPosition(), 1);
}

TEST_F(MainControllerTest, GameModeDecidesTruckPostingSessionAndStorages) {
  struct Case {
    const char* name;
    tk_kGameMode mode;
    // Kept apart from countsSession because coming home brings the extras back without starting
    // another session.
    bool ownFarmExtras;  // truck, post timer, raccoon
    bool countsSession;
  } cases[] = {
      {"own farm", kGameModeOwnFarm, true, true},
      {"returning home", kGameModeReturningHome, true, false},
      {"visiting", kGameModeVisitingNeighbour, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework has already run SetUp before the body and runs TearDown after it, so this
    // order keeps the calls paired: the first row discards the fixture it was handed, and the last
    // row's is torn down by the framework.
    TearDown();
    SetUp();
    loadReply(kAllSteps, c.mode);
    TKGameState* state = TKGameState::sharedGameState();
    // Read after the reply and before the load, so the comparison below sees just what loadObjects
    // adds.
    const int32_t sessions = state->getUser()->getSessionNumber();
    controller->loadObjects();
    EXPECT_EQ(farmLayer->getChildByTag(TKMainController::kTruckNodeTag) != nullptr, c.ownFarmExtras);
    EXPECT_EQ(state->getGameStateHandler()->isPostTimerRunning(), c.ownFarmExtras);
    EXPECT_EQ(farmLayer->getChildByTag(TKMainController::kRaccoonTag) != nullptr, c.ownFarmExtras);
    EXPECT_EQ(engine::Director::getInstance()->getScheduler()->isScheduled(
                  ENGINE_SCHEDULE_SEL(TKSocialQuestManager::checkAndShowAcheivementNotification),
                  state->getSocialQuestManager()),
              c.ownFarmExtras)
        << "the social achievements are announced only at home";
    // On the own farm the number goes from n to n + 1; on coming home or on a visit it stays n.
    EXPECT_EQ(state->getUser()->getSessionNumber(), sessions + (c.countsSession ? 1 : 0));
    // A visit shows the neighbour's barn and silo lists, which this farm leaves empty.
    EXPECT_EQ(spriteOf("b1") != nullptr, c.mode != kGameModeVisitingNeighbour);
    EXPECT_EQ(spriteOf("s2") != nullptr, c.mode != kGameModeVisitingNeighbour);
  }
}

TEST_F(MainControllerTest, FarmSceneOnlyAfterTheStory) {
  struct Case {
    const char* name;
    // The story step is bit 31, the sign bit of the number in the reply: with every flag set the
    // reply holds -1, and without the story step it holds 2147483647.
    uint32_t flags;
    bool farm;
  } cases[] = {
      {"story seen", kAllSteps, true},
      {"new player", kAllSteps & ~bit(kStoryStep), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    app.runScene();  // something else on the stage, as the loading scene is
    loadReply(c.flags);
    controller->loadObjects();
    // The running scene is looked up after the app has taken a step, since a scene change takes
    // effect with the next frame.
    app.step();
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    EXPECT_EQ(running == controller->getMainScene(), c.farm);
    // Together with the line above, this demands exactly one outcome: the main scene without a
    // story layer, or another scene that holds one.
    EXPECT_EQ(app.find<TKStoryLayer>(running) != nullptr, !c.farm);
  }
}

// Server time 1800000000 is 2027-01-15 08:00:00 UTC.
TEST_F(MainControllerTest, RaccoonOnlyOnANewCalendarDay) {
  // Pins the time zone, because where midnight falls decides which rows count as a new day.
  testsupport::UtcTimeZone utc;
  // The day began 8 hours before the server time. Seven hours back is 01:00 on the same day, so no
  // raccoon comes; 8 hours and 60 seconds back is 23:59 the day before, so one does, though far
  // less than 24 hours have passed.
  struct Case {
    const char* name;
    uint32_t lastUse;
    bool placed;
  } cases[] = {
      {"earlier the same day", 1800000000u - 7 * 3600, false},
      {"this very second", 1800000000u, false},
      {"late the day before", 1800000000u - 8 * 3600 - 60, true},
      {"never used", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    testsupport::synchroniseServerClock(kNow);
    loadReply(kAllSteps);
    // Set after the reply has been read, so that the row's value is the one the check works with.
    TKGameState::sharedGameState()->getUserStats()->setDailyLoginUseTime(c.lastUse);
    controller->checkToAddDailyLoginRaccon();
    engine::Node* raccoon = farmLayer->getChildByTag(TKMainController::kRaccoonTag);
    // Asserts absence as well as presence, so the pointer may be null here and is tested again
    // before its use.
    ASSERT_EQ(raccoon != nullptr, c.placed);
    if (raccoon) {
      EXPECT_EQ(raccoon->getZOrder(), 3134);
    }
  }
}

TEST_F(MainControllerTest, RaccoonStandsOnItsCellOnceAndTwoDaysAwayBreakTheStreak) {
  testsupport::UtcTimeZone utc;
  // Placing goes by calendar day, but the streak goes by elapsed seconds. 172799 seconds back is
  // 08:00:01 two dates earlier and still keeps the streak; one second more makes 172800, two full
  // days, and breaks it. The raccoon is placed in every row.
  struct Case {
    const char* name;
    uint32_t lastUse;
    bool streakBroken;
  } cases[] = {
      {"the day before", 1800000000u - 86400, false},
      {"just under two days", 1800000000u - 172799, false},
      {"two days", 1800000000u - 172800, true},
      {"never used", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    testsupport::synchroniseServerClock(kNow);
    loadReply(kAllSteps);
    TKGameState* state = TKGameState::sharedGameState();
    state->getUserStats()->setDailyLoginUseTime(c.lastUse);
    // Drops what the set-up and the reply logged, so that a reset line found below comes from the
    // two calls that follow.
    os::testing::clearLog();
    controller->checkToAddDailyLoginRaccon();
    // The repeated call must find the raccoon already standing and add no other; the count below
    // checks this.
    controller->checkToAddDailyLoginRaccon();
    EXPECT_EQ(os::testing::logContains("TKQuestManager:: action 19 reset"), c.streakBroken);
    int raccoons = 0;
    for (engine::Ref* r : *farmLayer->getChildren()) raccoons += static_cast<engine::Node*>(r)->getTag() == 3;
    EXPECT_EQ(raccoons, 1);
    auto* raccoon = dynamic_cast<TKRacoon*>(farmLayer->getChildByTag(TKMainController::kRaccoonTag));
    ASSERT_NE(raccoon, nullptr);
    // The expected place is worked out from cell (16, 12) on the background layer, not written as
    // pixels, so it follows the map's geometry.
    EXPECT_EQ(raccoon->getPosition(),
              Settings::getPositionAt(controller->getBackgroundTMXLayer(), makeGridPoint(16, 12)));
    EXPECT_FLOAT_EQ(raccoon->getScale(), 0.6f);
  }
}

TEST_F(MainControllerTest, FinishingTheDailyLoginStepPlacesTheRaccoonOnTheOwnFarm) {
  struct Case {
    const char* name;
    tk_kGameMode mode;
    bool placed;
  } cases[] = {
      {"own farm", kGameModeOwnFarm, true},
      {"visiting", kGameModeVisitingNeighbour, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // With the start-up step open, even the own farm loads without a raccoon. The assertion after
    // the load confirms this, so one found later must come from finishing the step.
    loadReply(kAllSteps & ~bit(kStartUpStep), c.mode);
    controller->loadObjects();
    ASSERT_EQ(farmLayer->getChildByTag(TKMainController::kRaccoonTag), nullptr);
    // Setting the flag has to place the raccoon at once, with no further load; on a visit the same
    // call must leave the farm layer as it is.
    TKGameState::sharedGameState()->getTutorialManager()->embedTutorialBit(kStartUpStep);
    EXPECT_EQ(farmLayer->getChildByTag(TKMainController::kRaccoonTag) != nullptr, c.placed);
  }
}

// Needs no fixture, since both functions work on their arguments alone. The rows fit whole elapsed
// days plus one, with 0 when no time has passed: 3600 seconds give day 1, 86400 give day 2, and 2
// * 86400 + 5 give day 3. Days 2 to 4 have an event name; the others tested give an empty one.
TEST(ReturnDayTest, DaysAndEventNames) {
  struct Case {
    int64_t server, created;
    int day;
    const char* event;
  } cases[] = {
      {1000, 1000, 0, ""},                        // no time since creation
      {1000, 2000, 0, ""},                        // created after the server time
      {1000 + 3600, 1000, 1, ""},                 // day 1
      {1000 + 86400, 1000, 2, "Return2ndDay"},    //
      {1000 + 2 * 86400 + 5, 1000, 3, "Return3rdDay"},
      {1000 + 3 * 86400, 1000, 4, "Return4rdDay"},  // day 4 also takes "rdDay"
      {1000 + 4 * 86400, 1000, 5, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.day);
    EXPECT_EQ(TKMainController::returnDay(c.server, c.created), c.day);
    EXPECT_EQ(TKMainController::returnDayEventName(c.day), c.event);
  }
}

TEST_F(MainControllerTest, FirstLoadOnlyClearsTheFirstTimeFlag) {
  loadReply(kAllSteps);
  // The fixture purges the restart manager in SetUp, so the flag starts out true whatever ran
  // earlier.
  EXPECT_TRUE(TKGameRestartManager::getSharedInstance()->getIsFirstTimeFlag());
  controller->loadObjects();
  EXPECT_FALSE(TKGameRestartManager::getSharedInstance()->getIsFirstTimeFlag());
}

TEST_F(MainControllerTest, TheBuiltFarmLetsTheFirstPauseSaveTheUnsentChanges) {
  TKGameRestartManager* restart = TKGameRestartManager::getSharedInstance();
  // As the launch (and a reload's flush) leaves it: the farm is not built yet.
  restart->resetGameRestartCounter();
  loadReply(kAllSteps);
  controller->loadObjects();
  EXPECT_EQ(restart->getIsGameRestartable(), 0);
  TKApplication application;
  os::testing::clearLog();
  application.applicationDidEnterBackground();
  EXPECT_TRUE(os::testing::logContains("Saving game state Called")) << "a kill in the background keeps them";
  EXPECT_TRUE(os::testing::logContains("performGamePauseTasks Starts"));
  application.applicationWillEnterForeground();
}

// ---- gift boxes and the gift catalogue badge ----

// The delivered and the waiting box of a farm that had bought two.
constexpr const char* kStoredGiftBoxes =
    R"([{"cid": "1", "meta_id": "2_9_1", "pos_x": 18, "pos_y": 16}, {"cid": "2", "meta_id": "2_9_1"}])";

// The manager is filled before loadObjects, which is the call that has to put the boxes on the
// farm. Coming home counts as the own farm for the truck and the raccoon, but not here: that row
// expects no box to be placed.
TEST_F(MainControllerTest, DeliveredGiftBoxesStandAfterTheLoadOnlyOnTheOwnFarmPastTheDailyLoginNote) {
  struct Case {
    const char* name;
    uint32_t steps;
    tk_kGameMode mode;
    bool placed;
  };
  const Case cases[] = {
      {"own farm", kAllSteps, kGameModeOwnFarm, true},
      {"daily-login note not seen", kAllSteps & ~bit(kTutorialStepDailyLoginNote), kGameModeOwnFarm, false},
      {"coming home", kAllSteps, kGameModeReturningHome, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    loadReply(c.steps, c.mode);
    KWRef<KWArray> stored = KWRef<KWArray>::adopt(KWJsonUtil::createKWArrayFromString(kStoredGiftBoxes));
    TKGiftManager* gifts = TKGameState::sharedGameState()->getGiftManager();
    ASSERT_TRUE(gifts->loadFromServer(stored.get()));
    controller->loadObjects();
    // The cast is null for an empty cell and for a cell held by another kind of object, so a row
    // that expects no box accepts either.
    EXPECT_EQ(dynamic_cast<TKUIGiftBox*>(grid->getUIObjectAtModelPoint(TKGiftManager::kFirstSpot)) != nullptr, c.placed);
    EXPECT_EQ(gifts->isPostManBusy(), c.placed) << "the waiting box is brought with them";
  }
}

TEST_F(MainControllerTest, TheGiftCatalogueBadgeShowsAfterTheLoadWithNewGiftCardsOutsideAVisit) {
  struct Case {
    const char* name;
    bool newCards;
    tk_kGameMode mode;
    bool shown;
  };
  const Case cases[] = {
      {"new gift cards", true, kGameModeOwnFarm, true},
      {"none new", false, kGameModeOwnFarm, false},
      {"visiting", true, kGameModeVisitingNeighbour, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    loadReply(kAllSteps);
    TKGameState::sharedGameState()->getGiftManager()->setAnyNewGiftCard(c.newCards);
    // loadReply has just set the own-farm mode, so the row's mode has to be set after it and
    // before the load that reads it.
    TKGameState::sharedGameState()->setGameMode(c.mode);
    controller->loadObjects();
    // Every farm has the gift catalogue object.
    auto* shop = dynamic_cast<TKUIFeaturedItem*>(
        TKGameState::sharedGameState()->getFarmManager()->getFeatureItemForObjectType(kObjectTypeGiftShop));
    ASSERT_NE(shop, nullptr);
    // The badge sprite has to exist in every row, even when nothing is new; just its visibility
    // changes.
    ASSERT_NE(shop->getNotificationSprite(), nullptr);
    EXPECT_EQ(shop->getNotificationSprite()->isVisible(), c.shown);
  }
}

}  // namespace
}  // namespace maincontroller
