// TKGameRestartManager: the restart counter, the time sync, the reload and its tear-down, and
// the connection-lost dialog.
#include "TKGameRestartManager.h"

#include "Classes/Common/TKUtil.h"
#include "KitewingSuite/DialogUI/KWDialogView.h"
#include "KitewingSuite/LoadingUI/KWLoadingView.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWSharedSlot.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "Classes/InAppPurchase/TKInAppOverlay.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "Classes/Storage/TKBarnManager.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/Loader/TKGameLoader.h"
#include "TKGameState.h"
#include "Classes/Levels/TKLevelController.h"
#include "Classes/Levels/TKLevelManager.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/UI/TKAwardsPopup.h"
#include "Classes/UI/MysteryBox/TKMysteryBoxManager.h"
#include "Classes/Storage/TKStorageController.h"
#include "Classes/Storage/TKStorageManager.h"
#include "TKUser.h"
#include "virtual_goods/loader/VGConfigObject.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "virtual_goods/network/VGRequestHandler.h"
#include "virtual_goods/network/VGResponse.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/String.h"

namespace {
// Drives a reload as a chain of scheduled steps: restartGame tears the old game down, asks the
// server for the state and puts up the loading scene; the reply callback queues
// updateGameEnvironment, which loads the state and queues proceedToLoadUI to rebuild the farm. One
// held request serves the time sync, the leftover post and the state load, and its kind decides
// what a reply or a third failure leads to. The resetting flag stays up from the tear-down until a
// load succeeds, so a retry from the dialog does not tear down twice. The restart counter is
// separate and lives in the user defaults.
KWSharedSlot<TKGameRestartManager> sShared;
constexpr const char* kGameLoadedKey = "gameloaded";

engine::String* text(const char* key) {
  return engine::String::create(KWLocaleManager::sharedInstance()->getValueForKey(key));
}
}  // namespace

TKGameRestartManager* TKGameRestartManager::getSharedInstance() {
  return sShared.get([] { return new TKGameRestartManager(); });
}

void TKGameRestartManager::purgeSharedInstance() {
  TKGameRestartManager* manager = sShared.existing();
  // Uses existing(), so a purge before first use does not build a manager just to destroy it.
  if (!manager) return;
  sShared.forget(manager);
  // Queued steps such as proceedToLoadUI name this object as their target, so they are cancelled
  // before the release.
  if (engine::Scheduler* scheduler = engine::Scheduler::existingInstance()) scheduler->unscheduleAllForTarget(manager);
  manager->release();
}

TKGameRestartManager::~TKGameRestartManager() {
  // The request holds this manager as its delegate, so it is invalidated before the members go.
  dropRequest();
  // The dialog may outlive this reference while a scene still holds it; the delegate is cleared
  // only when it still points here.
  if (m_dialog && m_dialog->delegate == this) m_dialog->delegate = nullptr;
  m_dialog.reset();
  m_loadingView.reset();
  m_loadingScene.reset();
}

// ---- the counter ----

void TKGameRestartManager::storeCounter(const char* operation) {
  KWUserDefaults* defaults = KWUserDefaults::sharedInstance();
  defaults->setKeyValue(kGameLoadedKey, m_restartCounter);
  defaults->persist();
  KWLog::log("\n LOG: TKGameRestartManager::%s %d", operation, m_restartCounter);
}

void TKGameRestartManager::resetGameRestartCounter() {
  m_restartCounter = -1;
  storeCounter("resetGameRestartCounter");
}

int TKGameRestartManager::getIsGameRestartable() const {
  // The stored value wins over the field; the field counts only while nothing is stored, which
  // gives -1 before the first write.
  return KWUserDefaults::sharedInstance()->getIntForKey(kGameLoadedKey, m_restartCounter);
}

void TKGameRestartManager::gameShouldNotRestartOnResume() {
  // The pause came first and has been waiting for this request, so the pair is complete. From a
  // stored 0 with one waiting pause, the counter becomes -1, the count 0 and the flag false.
  if (m_pausePending) {
    m_restartCounter = getIsGameRestartable() - 1;
    if (--m_pauseCount <= 0) {
      m_pauseCount = 0;
      m_pausePending = false;
    }
    storeCounter("gameShouldNotRestartOnResume");
    return;
  }
  // No pause is waiting, so the request is noted and gamePaused completes the pair later. The
  // counter stays as it is until then.
  m_noRestartPending = true;
  ++m_noRestartCount;
  KWLog::log("\n LOG: TKGameRestartManager::gameShouldNotRestartOnResume %d", getIsGameRestartable());
}

void TKGameRestartManager::gamePaused() {
  // Mirror of gameShouldNotRestartOnResume for the other order of events. With two noted requests,
  // the first pause takes the count from 2 to 1 and keeps the flag; the second clears it, and the
  // counter has dropped by two.
  if (m_noRestartPending) {
    m_restartCounter = getIsGameRestartable() - 1;
    if (--m_noRestartCount <= 0) {
      m_noRestartCount = 0;
      m_noRestartPending = false;
    }
    storeCounter("gamePaused");
    return;
  }
  m_pausePending = true;
  ++m_pauseCount;
  KWLog::log("\n LOG: TKGameRestartManager::gamePaused %d", getIsGameRestartable());
}

void TKGameRestartManager::gameCanRestartOnResume() {
  // A counter of 0 or more is left alone together with the pending flags; a stored -3 goes
  // straight to 0.
  if (getIsGameRestartable() >= 0) return;
  m_restartCounter = 0;
  m_noRestartPending = false;
  m_pausePending = false;
  storeCounter("gameCanRestartOnResume");
}

// ---- requests ----

void TKGameRestartManager::sendSelctorCallToUpdate(engine::SEL_SCHEDULE selector, float delay) {
  // Interval 0 with repeat 0 makes this a single call once the delay is over.
  engine::Director::getInstance()->getScheduler()->scheduleSelector(selector, this, 0.0f, 0, delay, false);
}

void TKGameRestartManager::dropRequest() {
  if (!m_request) return;
  m_request->invalidate();
  m_request.reset();
  // The map belongs to the reply of the request just dropped, so the pointer must not outlive it.
  m_replyMap = nullptr;
}

void TKGameRestartManager::syncTimeFromServer() {
  m_requestKind = kRequestServerTime;
  // On a retry the failed handler is still held and is simply started again.
  if (!m_request) m_request = KWMakeRef<VGRequestHandler>(this, "time", kRequestServerTime);
  m_request->start(nullptr);
}

// The id came from the server's user record: it goes into the path as one encoded segment.
std::string TKGameRestartManager::gameStatePath() const { return TKUtil::userPath(m_userId, "/gamestate"); }

void TKGameRestartManager::makeGameRestartRequest() {
  if (postLeftoverChanges()) return;
  m_requestKind = kRequestGameState;
  if (!m_request) m_request = KWMakeRef<VGRequestHandler>(this, gameStatePath(), kRequestGameState);
  m_request->start(nullptr);
}

// Changes that never reached the server (the connection was lost) wait in the local file; they
// go first, whatever the start-up switch for that file says, so the state loaded next holds them.
bool TKGameRestartManager::postLeftoverChanges() {
  if (m_request || TKGameState::sharedGameState()->isPostingDisabled()) return false;
  KWRef<KWMap> body = KWRef<KWMap>::adopt(VGGameLoader::sharedInstance()->leftoverGameStateR());
  if (!body) return false;
  m_requestKind = kRequestLeftoverPost;
  m_request = KWMakeRef<VGRequestHandler>(this, gameStatePath(), kRequestLeftoverPost, kKWRequestMethodPost, false);
  m_request->start(body.get());
  return true;
}

void TKGameRestartManager::vgRequestSucess(VGRequestHandler* handler) {
  if (handler != m_request.get()) return;
  m_failureCount = 0;
  VGResponse* response = handler->getResponse();
  m_replyMap = response ? dynamic_cast<KWMap*>(response->getResponseMap()) : nullptr;
  const int tag = handler->getTag();
  if (tag == kRequestLeftoverPost) {
    // The purchases the file credited are stored with it.
    TKInAppOverlay::leftoverGameStateStored();
    TKGameState::sharedGameState()->deleteLocalFile();
    dropRequest();
    makeGameRestartRequest();
    return;
  }
  if (tag == kRequestGameState) sendSelctorCallToUpdate(ENGINE_SCHEDULE_SEL(TKGameRestartManager::updateGameEnvironment), 0);
  VGGameLoader* loader = VGGameLoader::sharedInstance();
  if (VGConfigObject* config = loader->getConfigObj()) {
    if (response) config->setTime(VGConfigObject::secondsOf(response->getTime()));
    loader->setServerTimeDiff();
  }
  if (tag == kRequestServerTime) dropRequest();
}

void TKGameRestartManager::vgRequestFailed(VGRequestHandler* handler, unsigned int) {
  if (handler != m_request.get()) return;
  ++m_failureCount;
  const int tag = handler->getTag();
  // With three attempts, failures 1 and 2 start the request again and failure 3 queues the dialog.
  if (m_failureCount < kAttempts) {
    if (tag == kRequestServerTime) {
      syncTimeFromServer();
    } else if (tag == kRequestLeftoverPost) {
      // Dropping the handler lets postLeftoverChanges fetch the changes again; with it held, the
      // post would be restarted without a body.
      dropRequest();
      makeGameRestartRequest();
    } else {
      makeGameRestartRequest();
    }
    return;
  }
  m_requestKind = tag;
  // A state handler is kept, and a retry from the dialog starts it again.
  if (tag != kRequestGameState) dropRequest();
  sendSelctorCallToUpdate(ENGINE_SCHEDULE_SEL(TKGameRestartManager::showErrorDialog), 0);
}

// ---- reload ----

void TKGameRestartManager::resetGame() {
  // Deferring the work lets the caller return before the managers it may be running in are torn
  // down.
  sendSelctorCallToUpdate(ENGINE_SCHEDULE_SEL(TKGameRestartManager::restartGameSelector), 0);
}

void TKGameRestartManager::restartGameSelector(float) { restartGame(); }

void TKGameRestartManager::restartGame() {
  ++m_restartRequests;
  TKGameState* current = TKGameState::existingGameState();
  TKUser* user = current ? current->getUser() : nullptr;
  // A retry after a failed load keeps the id of the first attempt when the state left none.
  if (user && !user->getUserId().empty()) m_userId = user->getUserId();
  // The user id must be copied before this call, which releases the user; both request addresses
  // are built from it.
  resetGameState();
  makeGameRestartRequest();
  displayLoadingView();
  // The bar has two steps: 50 once the request is out and 100 when its reply is handled.
  if (m_loadingView) m_loadingView->setProgressValue(50);
  m_firstTime = true;
}

void TKGameRestartManager::resetGameState() {
  // After a failed load the old game is already gone, so a retry skips the tear-down.
  if (m_resetting) return;
  m_resetting = true;
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->removeAllPopups();
  TKGameState* state = TKGameState::sharedGameState();
  // Farm and tutorial objects are removed while their managers still exist; the flush below
  // releases those managers.
  if (TKFarmManager* farm = state->getOwnFarmManager()) farm->removeAllFarmObjects();

  if (TKTutorialManager* tutorial = state->getTutorialManager()) tutorial->removeObjectsOnGameReset();

  TKMainController* main = TKMainController::sharedMainController();
  // The flush takes the state out of its shared slot and sets the restart counter to -1. The local
  // pointer stays usable until the release that follows.
  state->flushGameState();
  state->release();
  // Each goes with its shared instance, so the next use builds a fresh one.
  TKBarnManager::purgeSharedInstance();
  TKCentralStorageWrapper::purgeSharedInstance();
  TKStorageManager::purgeSharedInstance();
  TKLevelController::purgeSharedInstance();
  TKStorageController::purgeSharedInstance();
  TKLevelManager::purgeSharedInstance();
  main->flushMainController();
  main->release();
}

void TKGameRestartManager::displayLoadingView() {
  if (!m_loadingView) {
    m_loadingView = engine::RefPtr<KWLoadingView>::retain(KWLoadingView::getInstance());
    if (m_loadingView) {
      m_loadingView->setPosition(engine::Point(0, 0));
      m_loadingView->updateBG();
    }
  }
  if (!m_loadingScene) {
    m_loadingScene = engine::RefPtr<engine::Scene>::retain(engine::Scene::create());
  }
  engine::Director::getInstance()->replaceScene(m_loadingScene.get());
  if (m_loadingView) {
    // A retry can find the view already attached, and a node takes one parent at a time.
    if (!m_loadingView->getParent()) m_loadingScene->addChild(m_loadingView.get(), kZOrderIndicator);
    m_loadingView->show();
  }
}

void TKGameRestartManager::hideLoadingView() {
  if (m_loadingView) {
    m_loadingView->hide();
    m_loadingView->removeFromParentAndCleanup(true);
    m_loadingView.reset();
  }
  if (m_loadingScene) {
    m_loadingScene.reset();
  }
}

void TKGameRestartManager::updateGameEnvironment(float) {
  if (m_loadingView) m_loadingView->setProgressValue(100);
  const bool loaded = m_replyMap && TKGameState::sharedGameState()->loadGameStateFromServer(m_replyMap);
  if (loaded) {
    // The reload's post of the local file is over: what it did not store is credited again.
    TKInAppOverlay::leftoverGameStateSettled();
    if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) {
      hud->switchToHomeLayout();
      hud->updatePlayerHud();
    }
    sendSelctorCallToUpdate(ENGINE_SCHEDULE_SEL(TKGameRestartManager::proceedToLoadUI), 1);
    m_resetting = false;
  } else {
    showErrorDialog(0);
  }
  dropRequest();
}

void TKGameRestartManager::proceedToLoadUI(float) {
  // Without a loading view, for example after a dialog button hid it, this delayed call has
  // nothing to finish.
  if (!m_loadingView) return;
  hideLoadingView();
  ++m_farmRebuilds;
  TKMainController::sharedMainController()->loadObjects();
  TKAwardsPopup::showDueAwards();
  if (TKMysteryBoxManager* boxes = TKGameState::sharedGameState()->getMysteryBoxManager()) boxes->loadMetaFromServerJson();
  TKGameLoader::sharedTKGameLoader()->initTesseraProcess(true);
}

void TKGameRestartManager::showErrorDialog(float) {
  if (!m_dialog) {
    m_dialog = engine::RefPtr<KWDialogView>::retain(KWDialogView::getInstance());
    if (!m_dialog) return;
  }
  if (m_loadingView) m_loadingView->unscheduleAllSelectors();
  m_dialog->delegate = this;
  if (!m_dialog->getParent()) {
    engine::Node* parent = nullptr;
    // A failed time sync happens over the running game, so the dialog goes on the control layer;
    // the other kinds use the loading scene.
    if (m_requestKind == kRequestServerTime) {
      parent = TKControlLayer::sharedControlLayer();
    } else {
      if (!m_loadingScene) {
        m_loadingScene = engine::RefPtr<engine::Scene>::retain(engine::Scene::create());
      }
      parent = m_loadingScene.get();
    }
    if (parent) parent->addChild(m_dialog.get(), kZOrderIndicator);
    m_dialog->setTitle(text("NETWORK_CONNECTION_LOST"), text("NETWORK_MESSAGE_CONNECTION_LOST"),
                       text("NETWORK_ACTION_RETRY"), nullptr);
    m_dialog->showDialog();
    if (TKMainController* main = TKMainController::getMainController()) main->hideAttributeWindow();
  }
}

void TKGameRestartManager::clickButtonAtIndex(int index, KWDialogView*) {
  // Holds a reference for the length of the call, so the manager survives whatever the steps below
  // release.
  KWRef<TKGameRestartManager> keep = KWRef<TKGameRestartManager>::retain(this);
  hideLoadingView();
  // The time-sync dialog hangs on the control layer, which hideLoadingView does not touch, so it
  // is detached here.
  if (m_requestKind == kRequestServerTime && m_dialog) m_dialog->removeFromParentAndCleanup(true);
  m_failureCount = 0;
  if (m_dialog) {
    m_dialog->delegate = nullptr;
    m_dialog.reset();
  }
  // Button 0 is the retry; any other index just closes the dialog.
  if (index == 0) restartGame();
}
