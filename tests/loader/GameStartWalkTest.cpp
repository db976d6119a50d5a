// From the renderer's first initialisation to the built farm, and a changed store file that is
// fetched again before the game starts.
#include <gtest/gtest.h>

#include <jni.h>

#include <fstream>
#include <functional>

#include "GameStartFixture.h"
#include "Classes/Common/TKUtil.h"
#include "platform/engine/ShaderCache.h"
#include "platform/engine/ShaderProgram.h"
#include "KitewingSuite/DialogUI/KWDialogView.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/LoadingUI/KWLoadingView.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "services/analytics/TKAnalyticsHooks.h"
#include "Classes/Loader/TKApplication.h"
#include "Classes/Loader/TKGameLoader.h"
#include "Classes/GameState/TKGameRestartManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKGameStateHandler.h"
#include "Classes/InAppPurchase/TKInAppOverlay.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Social/TKSocialManagerTwo.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/UI/UserMessagePopUp/TKUserMessageManager.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "platform/engine/Application.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ShaderCache.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/UserDefault.h"

// Calls the native entry points directly, as the Java side would, and follows a start through to
// the built farm. The first test goes from the library load through login, configuration,
// downloads and connect, then initialises the renderer again to check that a new GL context just
// reloads graphics. The second test starts twice over the same stored files, with one store
// altered in between. Both rely on answering requests in the order the loader makes them, with a
// frame stepped before the screen is checked.
extern "C" void Java_org_engine_lib_EngineRenderer_nativeInit(JNIEnv*, jclass, jint, jint);
extern "C" jint JNI_OnLoad(JavaVM*, void*);

namespace loadertest {
namespace {

// Derives from engine::Ref because the notification centre calls observers through a selector on a
// Ref. It counts calls and ignores the argument.
class NotificationCounter : public engine::Ref {
 public:
  void heard(engine::Ref*) { ++count; }
  int count = 0;
};

// Digests are kept in the user defaults, one per store id. The key's spelling has to match the
// stored entries exactly; a store without a digest gives the empty default.
std::string storeDigest(int storeId) {
  return engine::UserDefault::getInstance()->getStringForKey("user-preference-item-checkum-" + std::to_string(storeId), "");
}

TEST_F(GameStartTest, FromTheFirstRendererInitToTheBuiltFarm) {
  NotificationCounter foreground;
  // Registered before the first initialisation, so the final count of 1 also proves that the first
  // one sent no foreground event.
  engine::NotificationCenter::getInstance()->addObserver(&foreground, ENGINE_CALLFUNCO_SEL(NotificationCounter::heard),
                                                         "event_come_to_foreground");
  EXPECT_EQ(JNI_OnLoad(nullptr, nullptr), JNI_VERSION_1_4);

  // The first surface of the process: no GL view yet.
  engine::Director::getInstance()->setOpenGLView(nullptr);
  Java_org_engine_lib_EngineRenderer_nativeInit(nullptr, nullptr, 1280, 800);
  engine::Application* application = engine::Application::getInstance();
  ASSERT_NE(dynamic_cast<TKApplication*>(application), nullptr);
  engine::Director* director = engine::Director::getInstance();
  EXPECT_EQ(director->getOpenGLView()->getDesignResolutionSize().width, 1280);
  EXPECT_EQ(director->getAnimationInterval(), 1.0 / 60);
  EXPECT_EQ(director->getProjection(), engine::Projection::k2D);
  EXPECT_EQ(engine::Texture2D::defaultAlphaPixelFormat(), engine::PixelFormat::kRGBA4444);
  EXPECT_EQ(game()->getWindowSize().width, 1280);
  EXPECT_EQ(TKGameRestartManager::getSharedInstance()->getIsGameRestartable(), -1);
  engine::ShaderProgram* grey = engine::ShaderCache::getInstance()->programForKey(TKUtil::kGreyScaleShader);
  ASSERT_NE(grey, nullptr) << "the grey picture program is there before its first use";
  // The grey program shares its vertex shader with the stock position-texture program, so sprites
  // can switch to it without different vertex data.
  EXPECT_EQ(grey->getVertexSource(),
            engine::ShaderCache::getInstance()->programForKey(engine::kShaderPositionTexture)->getVertexSource());
  frame();
  EXPECT_EQ(director->getRunningScene(), game()->getLoadingScene());
  EXPECT_EQ(caption(), "INITIAL_STATE_TEXT");
  EXPECT_EQ(loadingView()->getTargetValue(), 2);

  // Each step pairs one reply with the caption and progress it must lead to. The actions run in
  // the loop, not when the table is built, because a reply can be given only once its request is
  // pending.
  struct Step {
    std::function<void()> act;
    const char* caption;
    float progress;
  } steps[] = {
      {[this] { login(); }, "GET_CONFIG_STATE_TEXT", 5},
      {[this] { answerFetch("server/config", configReply({{1, 3}, {2, 4}, {3, 5}})); }, "DOWNLOAD_SOTRES_STATE_TEXT", 10},
      // The parse (15) and the connect request (20) come in one frame; the last one shows.
      {[this] { answerAllDownloads(); }, "CONNECT_STATE_TEXT", 20},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.caption);
    step.act();
    frame();
    EXPECT_EQ(caption(), step.caption);
    EXPECT_EQ(loadingView()->getTargetValue(), step.progress);
  }
  // The digests must exist before the connect reply; they are what a later start compares the
  // store files with.
  for (int id = 1; id <= 3; ++id) EXPECT_FALSE(storeDigest(id).empty()) << "downloaded store " << id << " digested";

  // The reply describes a user past the tutorial, which lets the partner start checked below run.
  // The user is there as soon as the reply is handled, whereas the farm needs another frame.
  answerFetch("/gamestate?", finishedTutorialConnectReply());
  ASSERT_NE(TKGameState::sharedGameState()->getUser(), nullptr);
  EXPECT_EQ(TKGameState::sharedGameState()->getUser()->getUserId(), "u1");
  EXPECT_EQ(game()->getFarmBuildCount(), 0) << "the farm waits for the next frame";
  frame();
  EXPECT_TRUE(game()->areResourcesDone());
  EXPECT_EQ(game()->getLoadingView(), nullptr) << "the loading view goes when the farm is built";
  EXPECT_EQ(game()->getFarmBuildCount(), 1);
  ASSERT_NE(TKMainController::getMainController(), nullptr) << "the farm's controller built the farm";
  EXPECT_NE(director->getRunningScene(), game()->getLoadingScene()) << "the farm (or the story) replaced it";
  EXPECT_TRUE(TKGameState::sharedGameState()->getGameStateHandler()->isPostTimerRunning());
  // The full list (a new install), the helpers and the needy neighbours are asked for.
  TKSocialManagerTwo* social = TKSocialManagerTwo::getSharedInstance();
  EXPECT_NE(social->getPagingRequest(), nullptr);
  EXPECT_NE(social->getHelpersRequest(), nullptr);
  EXPECT_NE(social->getNeedyRequest(), nullptr);
  EXPECT_EQ(TKInAppOverlay::sharedInstance()->getConsumeCount(), 1) << "the partner start without offer wall";
  EXPECT_FALSE(game()->getRestartFlag());
  // Further frames must not repeat the start, so the build count has to stay at 1.
  frame(5);
  EXPECT_EQ(game()->getFarmBuildCount(), 1) << "the start of game runs once";

  // The GL context re-created: no second application, no game code.
  const int shaders = engine::ShaderCache::getInstance()->reloadCount();
  const int textures = engine::TextureCache::getInstance()->reloadCount();
  // The same call as at the beginning, but now a GL view exists. That makes it a context loss:
  // shaders and textures are reloaded, GL defaults restored and the foreground event sent, while
  // the application object and the farm stay.
  Java_org_engine_lib_EngineRenderer_nativeInit(nullptr, nullptr, 1280, 800);
  EXPECT_EQ(engine::Application::getInstance(), application);
  EXPECT_EQ(engine::ShaderCache::getInstance()->reloadCount(), shaders + 1);
  EXPECT_EQ(engine::TextureCache::getInstance()->reloadCount(), textures + 1);
  EXPECT_EQ(foreground.count, 1);
  EXPECT_EQ(director->glDefaultsRestoredCount(), 1);
  EXPECT_EQ(game()->getFarmBuildCount(), 1);
  // The counter lives on this test's stack, so it has to be unregistered before the test returns.
  engine::NotificationCenter::getInstance()->removeObserver(&foreground, "event_come_to_foreground");
}

TEST_F(GameStartTest, AChangedStoreFileIsFetchedAgainAndTheGameStarts) {
  // A start that leaves digests of all three stores.
  walkToConnect();
  answerFetch("/gamestate?", connectReply());
  ASSERT_FALSE(storeDigest(1).empty());
  // Appending bytes changes the file but not its recorded version, so the version comparison alone
  // would take the store for current. The digest is what reveals the change.
  std::ofstream(storePath(1), std::ios::app) << "changed";
  // Imitates a new process: loader, catalogue map and game loader are dropped, while the store
  // files, versions and digests on disk stay as the first start left them.
  loader()->resetGameLoader();
  VGObject::freeAccessMap();
  TKGameLoader::purgeSharedInstance();
  script().clearCalls();

  game()->startGame();
  login();
  answerFetch("server/config", configReply({{1, 3}, {2, 4}, {3, 5}}));
  EXPECT_EQ(script().count("download"), 0u) << "every version is current";
  // The mismatch is found while the game starts. The file is deleted and its version set to 0, so
  // the next configuration reply makes store 1 outdated, and the player gets a dialog instead of
  // an exit.
  EXPECT_TRUE(game()->isStoreRefreshPending());
  EXPECT_FALSE(storeExists(1));
  EXPECT_EQ(storedVersion(1), 0);
  EXPECT_EQ(script().count("quitGame"), 0u);
  // A connect reply that arrives meanwhile builds nothing.
  answerFetch("/gamestate?", finishedTutorialConnectReply());
  frame();
  EXPECT_EQ(game()->getFarmBuildCount(), 0);
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(dialog()->dialogType, TKGameLoader::kStoreRefreshDialog);
  EXPECT_EQ(dialogText("title_"), "NETWORK_INFORMATION");
  EXPECT_EQ(dialogText("message_"), "STORE_REFRESH_TEXT");
  EXPECT_EQ(dialogText("centerButtonLabel_"), "NETWORK_ACTION_OK");

  // OK clears the pending refresh and begins the start again from the login, so login and
  // configuration have to be answered a second time.
  game()->clickButtonAtIndex(0, dialog());
  EXPECT_FALSE(game()->isStoreRefreshPending());
  login();
  answerFetch("server/config", configReply({{1, 3}, {2, 4}, {3, 5}}));
  // Stores 2 and 3 still match the versions 4 and 5 on offer. Store 1 went from 0 to an offered 3
  // and is the single download.
  ASSERT_EQ(pendingDownloads().size(), 1u) << "only the changed store is fetched again";
  answerAllDownloads();
  EXPECT_TRUE(storeExists(1));
  // The new file brings the version back to 3 and a fresh digest, so the following connect reply
  // is allowed to build the farm.
  EXPECT_EQ(storedVersion(1), 3);
  EXPECT_FALSE(storeDigest(1).empty());
  answerFetch("/gamestate?", finishedTutorialConnectReply());
  frame();
  EXPECT_EQ(game()->getFarmBuildCount(), 1);
  EXPECT_EQ(TKGameState::sharedGameState()->getUser()->getUserId(), "u1");
  // Calls were last cleared before the second start, so this covers that whole start, dialog
  // included: the refresh never quits the game.
  EXPECT_EQ(script().count("quitGame"), 0u);
}



}  // namespace
}  // namespace loadertest
