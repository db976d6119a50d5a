// The application object: launch geometry, and what a trip to the background and back does
// with the restart counter, the local save and the server clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameStartFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "Classes/Loader/TKApplication.h"
#include "Classes/GameState/TKGameRestartManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Social/TKNeighborVisitManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/java/CentralizedSocialHelper.h"
#include "platform/os/os.h"

namespace loadertest {
namespace {

// Drives the application object through window sizes and through trips to the background and back,
// and checks the restart counter, the save, the reminders and the server clock. The fixture walks
// a faked login up to a loaded farm and creates the main controller. A typical test then sets the
// counter, reports the background, moves the test clock, reports the foreground and compares the
// number of time requests before and after. The restart manager, game state, main controller and
// Director are singletons, so a test that changes one has to allow for what the others and the
// tear-down expect.
TEST(TKApplicationDesignSize, TheDesignIs960By640UnlessTheWindowIsWiderAndNot600High) {
  // Only 1280 x 800 meets both conditions and becomes its own design size. 960 x 700 shows that an
  // equal width does not count as wider, and 1280 x 600 that a height of 600 keeps 960 x 640
  // however wide the window is.
  struct Case {
    float width, height;
    float designWidth, designHeight;
  } cases[] = {
      {1024, 600, 960, 640}, {1280, 800, 1280, 800}, {800, 480, 960, 640}, {960, 700, 960, 640}, {1280, 600, 960, 640},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    engine::Size design = TKApplication::designSizeForWindow(engine::Size(c.width, c.height));
    EXPECT_EQ(design.width, c.designWidth);
    EXPECT_EQ(design.height, c.designHeight);
  }
}

class LifecycleTest : public GameStartTest {
 protected:
  void SetUp() override {
    GameStartTest::SetUp();
    // A logged-in player whose farm is loaded.
    walkToConnect();
    answerFetch("/gamestate?", connectReply());
    // The first call creates the controller; several handlers behave differently when there is
    // none, as the tests that flush it show.
    TKMainController::sharedMainController();
  }
  void TearDown() override {
    // The pointer is fetched first because flushing makes getMainController() return null, while
    // the object still has to be released. It is already null after a test that removed the
    // controller itself.
    if (TKMainController* main = TKMainController::getMainController()) {
      main->flushMainController();
      main->release();
    }
    GameStartTest::TearDown();
  }

  int counter() { return TKGameRestartManager::getSharedInstance()->getIsGameRestartable(); }
  // Reaches two values only: the reset leaves -1, and for zero or more gameCanRestartOnResume()
  // then raises it to 0. So setCounter(3) gives 0, not 3.
  void setCounter(int value) {
    TKGameRestartManager* restart = TKGameRestartManager::getSharedInstance();
    restart->resetGameRestartCounter();
    if (value >= 0) restart->gameCanRestartOnResume();
  }
  size_t timeRequests() { return fetchCount("game.test/time"); }
  void loginScreen(bool shown) { script().setReturn(javaside::kCentralizedSocialHelper, "getIsUserLoginScreen", shown); }

  TKApplication application;
};

// The counter picks the limit. At 0 a return resyncs from 10 seconds on; at -1 it takes 120. Below
// that a counter of -1 goes back to 0, while a resync leaves it as it was. A clock that went
// backwards resyncs too, since the time away cannot be known.
TEST_F(LifecycleTest, TheTimeAwayAndTheCounterDecideBetweenContinueResyncAndReArm) {
  struct Case {
    int counter;
    int away;  // seconds; negative: the device clock was set back
    bool resyncs;
    int counterAfter;
  } cases[] = {
      {0, 9, false, 0},     {0, 10, true, 0},   {-1, 119, false, 0},
      {-1, 120, true, -1},  {0, -30, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "counter " << c.counter << " away " << c.away);
    setCounter(c.counter);
    // The call record runs on over the rows, so only the difference across one trip counts.
    const size_t before = timeRequests();
    application.applicationDidEnterBackground();
    EXPECT_EQ(counter(), c.counter);
    EXPECT_TRUE(engine::Director::getInstance()->isPaused());
    os::testing::advanceMillis(static_cast<int64_t>(c.away) * 1000);
    application.applicationWillEnterForeground();
    EXPECT_FALSE(engine::Director::getInstance()->isPaused());
    EXPECT_EQ(timeRequests() > before, c.resyncs);
    EXPECT_EQ(counter(), c.counterAfter);
    // Answers the open request so that it does not reach into the next row's trip.
    if (c.resyncs) answerFetch("game.test/time", "{}");
  }
}

// The request and the pause may come in either order and still end at -1. Only with the pause
// first is the counter still 0 while the pause work runs, so only then is the game saved.
TEST_F(LifecycleTest, APurchaseScreenNeitherSavesNorResyncs) {
  for (bool requestFirst : {true, false}) {
    SCOPED_TRACE(requestFirst);
    setCounter(0);
    os::testing::clearLog();
    TKGameRestartManager* restart = TKGameRestartManager::getSharedInstance();
    if (requestFirst) restart->gameShouldNotRestartOnResume();
    application.applicationDidEnterBackground();
    if (!requestFirst) restart->gameShouldNotRestartOnResume();
    EXPECT_EQ(counter(), -1);
    EXPECT_EQ(os::testing::logContains("Saving game state Called"), !requestFirst)
        << "the save runs only when the pause finds the counter at 0";
    EXPECT_EQ(os::testing::logContains("performGamePauseTasks Starts"), !requestFirst);
    const size_t before = timeRequests();
    // 60 seconds lies between the two limits: a counter of 0 would resync here, -1 does not.
    os::testing::advanceMillis(60 * 1000);
    application.applicationWillEnterForeground();
    EXPECT_EQ(timeRequests(), before);
    EXPECT_EQ(counter(), 0) << "the return re-arms the counter";
  }
}

TEST_F(LifecycleTest, ThePauseSavesAndStoresTheSuspendTime) {
  setCounter(0);
  os::testing::clearLog();
  application.applicationDidEnterBackground();
  EXPECT_TRUE(os::testing::logContains("Saving game state Called"));
  EXPECT_TRUE(os::testing::logContains("performGamePauseTasks Starts"));
  // The time is stored as 32-bit seconds and compared exactly, so the pause and this line must
  // read the same second.
  EXPECT_EQ(KWUserDefaults::sharedInstance()->getLongForKey("suspendtime", 0), static_cast<int32_t>(os::nowSeconds()));
}

TEST_F(LifecycleTest, TheLongRemindersAreSetAwayAndCancelledOnReturn) {
  const char* helper = "com/vrl/kitewing/modules/LocalNotificationHelper";
  // Collects the notification ids of one method in call order. The id is the second argument of
  // setNotification but the first of cancelNotification, hence the choice by the method's first
  // letter.
  auto ids = [this, helper](const char* method) {
    std::vector<std::string> out;
    for (const javaside::JavaCall& call : script().calls(method))
      if (call.classPath == helper) out.push_back(call.args[method[0] == 's' ? 1 : 0].asString());
    return out;
  };
  application.applicationDidEnterBackground();
  EXPECT_EQ(ids("setNotification"), (std::vector<std::string>{"7777", "3333"}));
  application.applicationWillEnterForeground();
  EXPECT_EQ(ids("cancelNotification"), (std::vector<std::string>{"3333", "7777"}));

  // Without a main controller neither happens.
  script().clearCalls();
  TKMainController* main = TKMainController::getMainController();
  main->flushMainController();
  main->release();
  application.applicationDidEnterBackground();
  application.applicationWillEnterForeground();
  EXPECT_TRUE(ids("setNotification").empty());
  EXPECT_TRUE(ids("cancelNotification").empty());
}

// While the login screen is up, going to the background records no pause, so the later request
// waits and the counter stays 0.
TEST_F(LifecycleTest, TheLoginScreenLeavesTheCounterAlone) {
  setCounter(0);
  loginScreen(true);
  application.applicationDidEnterBackground();
  TKGameRestartManager::getSharedInstance()->gameShouldNotRestartOnResume();
  EXPECT_EQ(counter(), 0) << "no pause was recorded for the request to pair with";
  os::testing::advanceMillis(200 * 1000);
  loginScreen(false);
  const size_t before = timeRequests();
  application.applicationWillEnterForeground();
  EXPECT_EQ(timeRequests(), before + 1);
}

// Had both reports been recorded, the second request would find a pause of its own and take the
// counter to -2.
TEST_F(LifecycleTest, ASecondBackgroundReportOfOneTripChangesTheCounterOnce) {
  setCounter(0);
  TKGameRestartManager* restart = TKGameRestartManager::getSharedInstance();
  application.applicationDidEnterBackground();
  application.applicationDidEnterBackground();
  restart->gameShouldNotRestartOnResume();
  EXPECT_EQ(counter(), -1);
  restart->gameShouldNotRestartOnResume();
  EXPECT_EQ(counter(), -1) << "only one pause was recorded";
}

// On the own farm 30 seconds at counter 0 would resync; a visitor is sent home instead, with no
// time request.
TEST_F(LifecycleTest, AVisitorAwayLongEnoughGoesHome) {
  setCounter(0);
  TKGameState::sharedGameState()->setGameMode(kGameModeVisitingNeighbour);
  application.applicationDidEnterBackground();
  os::testing::advanceMillis(30 * 1000);
  const size_t before = timeRequests();
  application.applicationWillEnterForeground();
  EXPECT_EQ(TKGameState::sharedGameState()->getNeighborManager()->getInternalMode(), kVisitModeGoingHome);
  EXPECT_EQ(timeRequests(), before);
  TKGameState::sharedGameState()->setGameMode(kGameModeOwnFarm);
}

TEST_F(LifecycleTest, WithoutAMainControllerTheReturnOnlyResumesTheDirector) {
  TKMainController* main = TKMainController::getMainController();
  main->flushMainController();
  main->release();
  setCounter(0);
  application.applicationDidEnterBackground();
  // 300 seconds is past both limits, so the missing controller alone explains why no request goes
  // out.
  os::testing::advanceMillis(300 * 1000);
  const size_t before = timeRequests();
  application.applicationWillEnterForeground();
  EXPECT_FALSE(engine::Director::getInstance()->isPaused());
  EXPECT_EQ(timeRequests(), before);
}

}  // namespace
}  // namespace loadertest
