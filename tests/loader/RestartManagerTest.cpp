// The restart manager: the pairing of pauses with no-restart requests, the time sync and its
// retries, and the reload of the game state with its connection-lost dialog.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "GameStartFixture.h"
#include "KitewingSuite/DialogUI/KWDialogView.h"
#include "KitewingSuite/LoadingUI/KWLoadingView.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/Loader/TKGameLoader.h"
#include "Classes/GameState/TKGameRestartManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/GameState/TKUser.h"
#include "virtual_goods/loader/VGConfigObject.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "virtual_goods/network/VGRequestHandler.h"
#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Scene.h"
#include "tests/support/GameConfigFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "platform/java/UtilHelper.h"

namespace loadertest {
namespace {

// Checks the restart manager: its counter, its request for the server time and its reload of the
// game state. The counter falls by one for each pair of a no-restart request and a pause, in
// either order. Both kinds of server request are repeated at once after a failure, and the third
// failure leads to a dialog on the next frame, whose button starts or repeats the reload. A reload
// tears the main controller down, loads the state, and builds the farm again a second later.
// Replies and dialogs take effect over frames, so the tests step with frame() between cause and
// check.
TEST_F(GameStartTest, PausesAndNoRestartRequestsPairUp) {
  // In "RRP" one pause meets two requests, so only one pair forms and the counter is -1; a second
  // P completes the other pair and gives -2. C returns to 0 whatever was counted before.
  struct Case {
    const char* steps;  // R: no-restart request, P: pause, C: can restart
    int counter;
  } cases[] = {
      {"RP", -1}, {"PR", -1}, {"RRP", -1}, {"RRPP", -2}, {"RRPPC", 0}, {"RPC", 0}, {"P", 0}, {"R", 0}, {"RPRP", -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    // A fresh manager also forgets requests or pauses left without a partner, such as the spare R
    // of "RRP".
    TKGameRestartManager::purgeSharedInstance();
    TKGameRestartManager* restart = TKGameRestartManager::getSharedInstance();
    restart->resetGameRestartCounter();
    restart->gameCanRestartOnResume();
    for (const char* step = c.steps; *step; ++step) {
      if (*step == 'R') restart->gameShouldNotRestartOnResume();
      if (*step == 'P') restart->gamePaused();
      if (*step == 'C') restart->gameCanRestartOnResume();
    }
    EXPECT_EQ(restart->getIsGameRestartable(), c.counter);
    // The default of 99 matches no row, so a value that was never stored would show.
    EXPECT_EQ(KWUserDefaults::sharedInstance()->getIntForKey("gameloaded", 99), c.counter) << "mirrored";
  }
}

class RestartTest : public GameStartTest {
 protected:
  void SetUp() override {
    GameStartTest::SetUp();
    walkToConnect();
    answerFetch("/gamestate?", connectReply());
    TKMainController::sharedMainController();
    // The loading view and the reload's dialog are attached to the running scene, so one must be
    // running.
    app().runScene();
  }
  void TearDown() override {
    // Looked up again and not remembered from SetUp, because a reload replaces the controller, and
    // a test may end while there is none.
    if (TKMainController* main = TKMainController::getMainController()) {
      main->flushMainController();
      main->release();
    }
    GameStartTest::TearDown();
  }
  static TKGameRestartManager* restart() { return TKGameRestartManager::getSharedInstance(); }
  size_t timeRequests() { return fetchCount("game.test/time"); }
  // The reload's GET of the whole state (the connect's address carries the device's fields).
  size_t stateRequests() {
    size_t count = 0;
    for (const javaside::JavaCall& call : script().calls("fetch"))
      if (call.args[0].asString() == "https://game.test/user/u1/gamestate") ++count;
    return count;
  }
  std::string label(KWDialogView* view, const char* member) {
    auto* node = dynamic_cast<engine::LabelTTF*>(app().findByMember(member, view));
    return node ? node->text() : "<none>";
  }
};

TEST_F(RestartTest, ATimeRequestThatFailsTwiceThenSucceedsCorrectsTheClockQuietly) {
  restart()->syncTimeFromServer();
  failFetch("game.test/time", 500);
  failFetch("game.test/time", 500);
  EXPECT_EQ(timeRequests(), 3u) << "each failure repeats the request at once";
  javaside::JavaCall fetch = lastFetch("game.test/time");
  const std::string body = R"({"Required": {"status": true, "statusCode": 200, "time": 1700009000}, "Response": {}})";
  // The reply carries the SHA-256 of the salt followed by the body, over the exact bytes sent;
  // changing the body means computing it again.
  script().answerFetch(fetch.args[3].asInt(), body, javaside::UtilHelper::sha256Hex(std::string(kTestRequestSalt) + body));
  drain();
  frame();
  EXPECT_EQ(restart()->getRequest(), nullptr);
  // The two failures are forgotten after a success, so a later sync has its full three attempts.
  EXPECT_EQ(restart()->getFailureCount(), 0);
  EXPECT_EQ(restart()->getDialog(), nullptr);
  EXPECT_EQ(loader()->getConfigObj()->getTime(), 1700009000);
  EXPECT_EQ(loader()->getServerTime(), 1700009000);
}

TEST_F(RestartTest, AReplyTimeBeyondThirtyTwoBitsIsHeldAtTheNearestEnd) {
  struct Case {
    const char* time;
    int32_t seconds;
  } cases[] = {
      {"1700009000.9", 1700009000},
      {"1700009000000", INT32_MAX},  // milliseconds by mistake
      {"-1e300", INT32_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    restart()->syncTimeFromServer();
    javaside::JavaCall fetch = lastFetch("game.test/time");
    const std::string body =
        std::string(R"({"Required": {"status": true, "statusCode": 200, "time": )") + c.time + R"(}, "Response": {}})";
    script().answerFetch(fetch.args[3].asInt(), body,
                         javaside::UtilHelper::sha256Hex(std::string(kTestRequestSalt) + body));
    drain();
    frame();
    ASSERT_EQ(restart()->getRequest(), nullptr);
    EXPECT_EQ(loader()->getConfigObj()->getTime(), c.seconds);
  }
}

TEST_F(RestartTest, ThreeFailedTimeRequestsEndInTheDialogWhoseButtonReloadsTheGame) {
  restart()->syncTimeFromServer();
  for (int i = 0; i < 3; ++i) failFetch("game.test/time", 500);
  EXPECT_EQ(timeRequests(), 3u);
  // The time request is dropped at once, unlike a failed state request, which is kept for the
  // retry.
  EXPECT_EQ(restart()->getRequest(), nullptr);
  EXPECT_EQ(restart()->getDialog(), nullptr) << "shown on the next frame";
  frame();
  KWDialogView* dialog = restart()->getDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getParent(), static_cast<engine::Node*>(TKControlLayer::sharedControlLayer()));
  EXPECT_EQ(label(dialog, "title_"), "NETWORK_CONNECTION_LOST");
  EXPECT_EQ(label(dialog, "message_"), "NETWORK_MESSAGE_CONNECTION_LOST");
  EXPECT_EQ(label(dialog, "centerButtonLabel_"), "NETWORK_ACTION_RETRY");

  // The click takes the dialog off its parent, which may drop the last reference; this one keeps
  // it alive for the check of its parent.
  engine::RefPtr<KWDialogView> keep = engine::RefPtr<KWDialogView>::retain(dialog);
  restart()->clickButtonAtIndex(0, dialog);
  EXPECT_EQ(dialog->getParent(), nullptr);
  EXPECT_EQ(restart()->getDialog(), nullptr);
  EXPECT_EQ(timeRequests(), 3u) << "a reload, not another time request";
  EXPECT_EQ(stateRequests(), 1u);
  EXPECT_TRUE(restart()->isResetting());
  EXPECT_EQ(TKMainController::getMainController(), nullptr) << "torn down";
  EXPECT_EQ(restart()->getIsGameRestartable(), -1);
  ASSERT_NE(restart()->getLoadingView(), nullptr);
  EXPECT_EQ(restart()->getLoadingView()->getTargetValue(), 50);
  EXPECT_TRUE(restart()->getIsFirstTimeFlag());
}

TEST_F(RestartTest, AReloadLoadsTheStateAndRebuildsTheFarmASecondLater) {
  restart()->restartGame();
  EXPECT_EQ(stateRequests(), 1u);
  frame();
  EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getChildren()->count(), 1u) << "the loading view";
  // The reply is delivered here but handled on the next frame, so the loading view must still be
  // up on the following line.
  answerFetch("game.test/user/u1/gamestate", connectReply());
  EXPECT_NE(restart()->getLoadingView(), nullptr);
  frame();
  EXPECT_FALSE(restart()->isResetting());
  EXPECT_EQ(restart()->getRequest(), nullptr);
  ASSERT_NE(TKGameState::sharedGameState()->getUser(), nullptr);
  EXPECT_EQ(TKGameState::sharedGameState()->getUser()->getUserId(), "u1");
  // The state is in place, yet the rebuild waits one second; the 1.1 seconds below pass that
  // delay.
  EXPECT_EQ(restart()->getFarmRebuildCount(), 0);
  app().advanceSeconds(1.1);
  EXPECT_EQ(restart()->getFarmRebuildCount(), 1);
  EXPECT_NE(TKMainController::getMainController(), nullptr) << "a fresh controller built the farm";
  EXPECT_EQ(restart()->getLoadingView(), nullptr);
  EXPECT_TRUE(TKGameLoader::sharedTKGameLoader()->getRestartFlag()) << "the partner start of a reload";
  EXPECT_EQ(TKGameLoader::sharedTKGameLoader()->getFarmBuildCount(), 0) << "the first start's sequence is not run again";
}

TEST_F(RestartTest, AStateThatCannotLoadShowsTheDialogAndItsButtonReloadsWithoutTearingDownAgain) {
  restart()->restartGame();
  // The request itself succeeds, but its body holds no state. This reaches the dialog after one
  // reply, without the three attempts of a network failure.
  answerFetch("game.test/user/u1/gamestate", "{}");
  frame();
  KWDialogView* dialog = restart()->getDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(restart()->isResetting());
  EXPECT_EQ(restart()->getRequest(), nullptr);
  // Remembered to prove that the retry goes on with the same object: a second tear-down would have
  // replaced it.
  TKGameState* afterFailure = TKGameState::sharedGameState();
  restart()->clickButtonAtIndex(0, dialog);
  EXPECT_EQ(TKGameState::existingGameState(), afterFailure) << "no second tear-down";
  EXPECT_EQ(stateRequests(), 2u) << "the same player's state again";
  answerFetch("game.test/user/u1/gamestate", connectReply());
  frame();
  EXPECT_FALSE(restart()->isResetting());
}

TEST_F(RestartTest, ThirdFailedStateRequestKeepsTheRequestForTheRetry) {
  restart()->restartGame();
  for (int i = 0; i < 3; ++i) failFetch("game.test/user/u1/gamestate", 500);
  EXPECT_EQ(stateRequests(), 3u);
  EXPECT_NE(restart()->getRequest(), nullptr);
  frame();
  ASSERT_NE(restart()->getDialog(), nullptr);
  // The dialog hangs on the scene and not on the control layer as in the time sync, since the
  // reload has torn the farm's layers down.
  EXPECT_EQ(restart()->getDialog()->getParent(), static_cast<engine::Node*>(engine::Director::getInstance()->getRunningScene()));
  restart()->clickButtonAtIndex(0, restart()->getDialog());
  EXPECT_EQ(stateRequests(), 4u);
}

// restartGame() sends its request immediately, while resetGame() only schedules the reload. Until
// the frame runs the old controller is still in place, so a caller reached from it can finish.
TEST_F(RestartTest, ResetGameWaitsForTheNextFrame) {
  restart()->resetGame();
  EXPECT_EQ(stateRequests(), 0u);
  EXPECT_NE(TKMainController::getMainController(), nullptr);
  frame();
  EXPECT_EQ(stateRequests(), 1u);
}

}  // namespace
}  // namespace loadertest
