// TKApplication: launch, background and foreground.
#include "TKApplication.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "services/social/SLCSocialWrapper.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/Constants/TKGameConstants.h"
#include "TKGameLoader.h"
#include "Classes/GameState/TKGameRestartManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/InAppPurchase/TKInAppOverlay.h"
#include "Classes/Social/TKNeighborVisitManager.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Common/TKUtil.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "virtual_goods/VGLoadUtil.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Texture2D.h"
#include "platform/os/os.h"

namespace {
const char kSuspendTimeKey[] = "suspendtime";

int32_t deviceSeconds() { return static_cast<int32_t>(os::nowSeconds()); }
}  // namespace

engine::Size TKApplication::designSizeForWindow(const engine::Size& window) {
  // Tested before the width, so a window of this height gets the design size however wide it is.
  // Of the others, only windows wider than the design keep their own size.
  if (window.height == kSpecialWindowHeight) return engine::Size(kDesignWidth, kDesignHeight);
  if (window.width > kDesignWidth) return window;
  return engine::Size(kDesignWidth, kDesignHeight);
}

bool TKApplication::applicationDidFinishLaunching() {
  engine::Director* director = engine::Director::getInstance();
  engine::GLView* view = engine::GLView::getInstance();
  director->setOpenGLView(view);
  // Before any design resolution the window is the device frame.
  const engine::Size window = view->getFrameSize();
  TKGameRestartManager::getSharedInstance()->resetGameRestartCounter();
  engine::Texture2D::setDefaultAlphaPixelFormat(engine::PixelFormat::kRGBA4444);
  const engine::Size design = designSizeForWindow(window);
  // Exact fit scales the two axes separately, so a window of another shape is filled completely
  // but stretched.
  view->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::kExactFit);
  director->setDisplayStats(false);
  director->setAnimationInterval(1.0 / 60);
  director->setProjection(engine::Projection::k2D);
  TKUtil::calculateScalingFactors();
  TKUtil::registerGreyScaleProgram();
  TKGameLoader* loader = TKGameLoader::sharedTKGameLoader();
  loader->startGame();
  director->runWithScene(loader->getLoadingScene());
  // The loader gets the real window size, which can differ from the design size set above.
  loader->setWindowSize(window);
  return true;
}

void TKApplication::applicationDidEnterBackground() {
  TKGameRestartManager* restart = TKGameRestartManager::getSharedInstance();
  const bool loginScreen = SLCSocialWrapper::sharedInstance()->getIsUserLoginScreen();
  // A second report of the same trip changes nothing: the counter moves once per trip.
  const bool firstReport = !m_inBackground;
  m_inBackground = true;
  // Runs before the counter is read below, so the decision to save already reflects this pause.
  if (!loginScreen && firstReport) restart->gamePaused();
  TKMainController* main = TKMainController::getMainController();
  if (restart->getIsGameRestartable() >= 0 && main) {
    TKGameState::sharedGameState()->saveGameState(0);
    main->performGamePauseTasks();
  }
  KWLog::log("\n LOG: applicationDidEnterBackground counter %d", restart->getIsGameRestartable());
  SoundManager::pauseBackgroundMusicAndEffect();
  engine::Director::getInstance()->pause();
  KWUserDefaults* defaults = KWUserDefaults::sharedInstance();
  // Written on every report, so after a second one the time away is measured from the later
  // report. applicationWillEnterForeground() reads it back under the same key.
  defaults->setKeyValue(kSuspendTimeKey, static_cast<long>(deviceSeconds()));
  defaults->persist();
}

void TKApplication::applicationWillEnterForeground() {
  engine::Director::getInstance()->resume();
  const bool returning = m_inBackground;
  // Cleared before the early return below, so the next trip counts as a first report even when
  // there is no main controller yet.
  m_inBackground = false;
  if (!TKMainController::getMainController()) return;
  SoundManager::resumeBackgroundMusicAndEffect();

  TKGameRestartManager* restart = TKGameRestartManager::getSharedInstance();
  const int counter = restart->getIsGameRestartable();
  const int32_t now = deviceSeconds();
  // Without a stored time the default makes the difference 0. A stored 1000 and a current 1300
  // give 300; a device clock set back in between can give a negative value.
  const int32_t away = now - KWUserDefaults::sharedInstance()->getLongForKey(kSuspendTimeKey, now);
  KWLog::log("\n LOG: applicationWillEnterForeground counter %d away %d", counter, away);

  TKGameConstants* constants = TKGameConstants::sharedGameConstants();
  // A long absence makes up only for a negative counter. A social activity still under way or a
  // purchase cycle not completed blocks the action however long the absence was.
  const bool mayAct = (counter >= 0 || away >= constants->getForceRestartTime()) &&
                      !VGGameLoader::sharedInstance()->getIsSocialActivityStarted() &&
                      TKInAppOverlay::sharedInstance()->getPurchaseConsumeCycleCompleted();
  if (!mayAct) {
    // The same two conditions that let the background report call gamePaused(): a real trip and no
    // login screen.
    if (returning && !SLCSocialWrapper::sharedInstance()->getIsUserLoginScreen()) restart->gameCanRestartOnResume();
    return;
  }
  // Done ahead of the time check, so silo and barn are hidden even after a short absence.
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) {
    hud->hideSilo();
    hud->hideBarn();
  }
  if (!VGLoadUtil::getSocialUser()) return;
  // A negative time is not taken as short: it goes on to the steps below like a long absence.
  if (away >= 0 && away < constants->getRestartTime()) return;
  TKGameState* state = TKGameState::sharedGameState();
  if (state->getGameMode() == kGameModeVisitingNeighbour) {
    state->getNeighborManager()->loadHome();
  } else {
    restart->syncTimeFromServer();
  }
}
