// The partner services' start after the farm is built: the Facebook connect, the consume of
// pending purchases, and what a reload or a running tutorial leaves out.
#include <gtest/gtest.h>

#include "GameStartFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "Classes/Social/TKFacebookManager.h"
#include "Classes/Loader/TKGameLoader.h"
#include "Classes/GameState/TKGameRestartManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/InAppPurchase/TKInAppOverlay.h"
#include "Classes/UI/RateUs/TKRateUsManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/UserMessagePopUp/TKUserMessageManager.h"
#include "platform/java/CentralizedSocialHelper.h"
#include "platform/java/TesseraFacebookHelper.h"

namespace loadertest {
namespace {

// Checks when the game loader consumes pending purchases after a farm build and when it waits for
// Facebook first. The loader makes itself the Facebook manager's delegate if a login exists, and
// the consume follows the connect's result; without a login it runs at once. A reload skips the
// consume, and a running tutorial skips the partner start altogether. The overlay's consume count
// and the delegate pointer are what the tests read, so both singletons must be fresh before each
// measured start.
class PartnerStartTest : public GameStartTest {
 protected:
  int consumes() { return TKInAppOverlay::sharedInstance()->getConsumeCount(); }
  bool facebookWaits() { return TKFacebookManager::getSharedInstance()->getDelegate() == game(); }
};

TEST_F(PartnerStartTest, AFacebookLoginConnectsFirstAndAReloadStopsThere) {
  struct Case {
    bool restart;
    bool socialFacebook;
    bool partnerFacebook;
    bool connects;
    int consumesAtOnce;
    int consumesAfterConnect;
  } cases[] = {
      {false, false, false, false, 1, 1},
      {false, true, false, true, 0, 1},
      {false, false, true, true, 0, 1},
      {true, true, false, true, 0, 0},  // a reload: later Facebook results do nothing
      {true, false, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.restart << c.socialFacebook << c.partnerFacebook);
    // Purging both gives each row a consume count of 0 and no delegate left from the row before.
    TKInAppOverlay::purgeSharedInstance();
    TKFacebookManager::purgeSharedInstance();
    // Either helper reporting a login is enough to connect, which rows two and three show one at a
    // time.
    script().setReturn(javaside::kCentralizedSocialHelper, "getIsFacebookLoggedIn", c.socialFacebook);
    script().setReturn(javaside::kTesseraFacebookHelper, "isFacebookLoggedIn", c.partnerFacebook);
    game()->initTesseraProcess(c.restart);
    EXPECT_EQ(game()->getRestartFlag(), c.restart);
    EXPECT_EQ(facebookWaits(), c.connects);
    EXPECT_EQ(consumes(), c.consumesAtOnce);
    // Even a result of false lets the first start go on to its consume: 0 before, 1 after. In the
    // reload row the count stays 0.
    if (c.connects) TKFacebookManager::getSharedInstance()->facebookConnectFinished(false);
    EXPECT_EQ(consumes(), c.consumesAfterConnect);
  }
}

TEST_F(PartnerStartTest, ThePartnerScreenLowersTheCounterAndItsEndConsumesOnTheNextFrame) {
  TKGameRestartManager* restart = TKGameRestartManager::getSharedInstance();
  restart->resetGameRestartCounter();
  restart->gameCanRestartOnResume();
  game()->tesseraProcessStarted();
  // The request made by the started process changes nothing alone; the counter drops from 0 to -1
  // when this pause pairs with it.
  restart->gamePaused();
  EXPECT_EQ(restart->getIsGameRestartable(), -1);
  game()->tesseraProcessEnded();
  EXPECT_EQ(consumes(), 0);
  frame();
  EXPECT_EQ(consumes(), 1);
}

TEST_F(PartnerStartTest, WithTheTutorialRunningThePartnerServicesDoNotStart) {
  game()->displayLoadingView();
  walkToConnect();
  answerFetch("/gamestate?", connectReply());  // tutorial at its first step
  game()->proceedToLoadUI(0);
  // The farm itself is built, so the zero consumes below come from the tutorial and not from a
  // start that never happened.
  EXPECT_EQ(game()->getFarmBuildCount(), 1);
  EXPECT_EQ(consumes(), 0);
  EXPECT_FALSE(facebookWaits());
}

}  // namespace
}  // namespace loadertest

namespace loadertest {
namespace {

TEST_F(PartnerStartTest, EveryFarmBuildQueuesTheLiveUserMessage) {
  walkToConnect();
  answerFetch("/gamestate?", finishedTutorialConnectReply());
  // The window from 1 to the largest 32-bit time keeps the message live at the test clock's time.
  KWRef<KWArray> messages = KWRef<KWArray>::adopt(KWJsonUtil::createKWArrayFromString(
      R"([{"message_id": "1", "start_time": 1, "end_time": 2147483647, "min_target_version": 0,)"
      R"( "max_target_version": 100, "appearance_count": 9, "message": "hello"}])"));
  ASSERT_TRUE(TKUserMessageManager::sharedInstance()->loadMetaFromServerJson(messages.get()));
  for (tk_kGameMode mode : {kGameModeOwnFarm, kGameModeVisitingNeighbour}) {
    SCOPED_TRACE(mode);
    TKGameState* state = TKGameState::sharedGameState();
    state->setGameMode(mode);
    // Popups queued by the first pass are still there in the second, so the count is compared with
    // the one just before the build.
    const int queued = state->getPopUpManager()->getshowingPopUpCount();
    game()->displayLoadingView();
    game()->proceedToLoadUI(0);
    EXPECT_EQ(state->getPopUpManager()->getshowingPopUpCount(), queued + 1);
  }
  // The loop ends in visiting mode; the shared state is put back to the own farm.
  TKGameState::sharedGameState()->setGameMode(kGameModeOwnFarm);
}

}  // namespace
}  // namespace loadertest
