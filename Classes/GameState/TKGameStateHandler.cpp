// TKGameStateHandler: the post timer, the posts and their replies, the retry and the dialogs.
// Bodies, tokens and transaction ids never reach the log: only paths and sizes do.
#include "TKGameStateHandler.h"

#include "Classes/Common/TKUtil.h"
#include "Classes/Social/TKNeighborVisitManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/DialogUI/KWDialogView.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/network/KWResponse.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLongLong.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "Classes/Notifications/TKNotificationManager.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "TKDeltaManager.h"
#include "Classes/Constants/TKGameConstants.h"
#include "TKGameRestartManager.h"
#include "TKGameState.h"
#include "TKGameStateDelegate.h"
#include "Classes/InAppPurchase/TKInAppOverlay.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Social/TKSocialManagerTwo.h"
#include "Classes/Social/TKTreeRevivalManager.h"
#include "Classes/UI/TrainOrders/TKTrainOrdersHelpManager.h"
#include "Classes/UI/TrainOrders/TKTrainOrdersManager.h"
#include "TKUser.h"
#include "Classes/UI/Gifts/TKVoucherManager.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "virtual_goods/network/VGRequestHandler.h"
#include "virtual_goods/network/VGResponse.h"
#include "platform/engine/Director.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/String.h"
#include "platform/os/os.h"

namespace {

// Passes a null map through as null, so callers can hand in a missing "delete_data" map without
// testing it first.
KWArray* shopItemsIn(KWMap* map) { return map ? asKWArray(map->getValueForKey("shop_items")) : nullptr; }

engine::String* localised(const char* key) {
  return engine::String::create(KWLocaleManager::sharedInstance()->getValueForKey(key));
}

void closeAllPopups() {
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->removeAllPopups();
}

}  // namespace

TKGameStateHandler::TKGameStateHandler() = default;

// The post timer stops first. unscheduleAllForTarget then also takes away the one-shot calls
// (retry, dialogs, catalog icon), which stopPostMechanism leaves scheduled. The dialog's delegate
// is cleared because it points at this handler and the view may live on after it.
TKGameStateHandler::~TKGameStateHandler() {
  stopPostMechanism();
  if (engine::Scheduler* scheduler = engine::Scheduler::existingInstance()) scheduler->unscheduleAllForTarget(this);
  releaseRequest();
  releaseBody();
  if (m_dialog) {
    m_dialog->delegate = nullptr;
    m_dialog->removeFromParentAndCleanup(true);
  }
}

// m_scheduler doubles as the mark that the timer was started, since stopPostMechanism does nothing
// while it is null. The interval is read here, so a changed constant takes effect at the next
// start.
void TKGameStateHandler::startPostMechanism() {
  if (!m_scheduler) {
    m_scheduler = engine::Director::getInstance()->getScheduler();
    if (!m_scheduler) return;
  }
  const float interval = static_cast<float>(TKGameConstants::sharedGameConstants()->getDeltaPostInterval());
  m_scheduler->scheduleSelector(ENGINE_SCHEDULE_SEL(TKGameStateHandler::postGameStateSchedular), this, interval,
                                engine::Scheduler::kRepeatForever, 0.0f, false);
}

void TKGameStateHandler::stopPostMechanism() {
  if (!m_scheduler) return;
  // The director may already have gone with its scheduler.
  if (engine::Scheduler* scheduler = engine::Scheduler::existingInstance()) {
    scheduler->unscheduleSelector(ENGINE_SCHEDULE_SEL(TKGameStateHandler::postGameStateSchedular), this);
  }
  m_scheduler = nullptr;
}

// A tick that comes while a post is in flight or posting is held does nothing. startPost returns
// before it takes the delta, so the changes wait for a later tick.
void TKGameStateHandler::postGameStateSchedular(float dt) {
  (void)dt;
  postGameState();
}

int TKGameStateHandler::postGameState() { return startPost(kTagOwnFarm); }

int TKGameStateHandler::postGameStateOnNeighbor() { return startPost(kTagNeighbour); }

int TKGameStateHandler::forcePostGameState(TKGameStateDelegate* delegate, bool stopTimer) {
  rememberDelegate(delegate);
  if (stopTimer) stopPostMechanism();
  m_updatePurchaseStatus = false;
  return postGameState();
}

int TKGameStateHandler::forcePostGameStateAndUpdateInappStatus(TKGameStateDelegate* delegate, bool stopTimer) {
  rememberDelegate(delegate);
  if (stopTimer) stopPostMechanism();
  m_updatePurchaseStatus = true;
  return postGameState();
}

void TKGameStateHandler::rememberDelegate(TKGameStateDelegate* delegate) {
  // A forced post without a delegate during a post in flight must not drop the one waiting for it.
  if (delegate || !m_postInProgress) m_delegate = delegate;
}

// Clears only a matching delegate, so one that was already replaced cannot remove its successor.
void TKGameStateHandler::withdrawDelegate(TKGameStateDelegate* delegate) {
  if (m_delegate.get() == delegate) m_delegate.reset();
}

// A post in flight outranks a hold: stopPosting does not call back a post that has left, so the
// status stays "in progress" until that post ends.
int TKGameStateHandler::getPostDataStatus() const {
  if (m_postInProgress) return tk_kPostDataStatusInProgress;
  if (TKGameState::sharedGameState()->isPostingDisabled()) return tk_kPostDataStatusDisabled;
  return tk_kPostDataStatusIdle;
}

// Stays true during the wait for a retry, and after the final failure until the dialog's button is
// pressed, because m_postInProgress is kept set all that time.
bool TKGameStateHandler::isOwnFarmPostInFlight() const { return m_postInProgress && m_tag == kTagOwnFarm; }

int TKGameStateHandler::startPost(int tag) {
  if (m_postInProgress) return tk_kPostDataStatusInProgress;
  m_postInProgress = true;
  TKGameState* state = TKGameState::sharedGameState();
  if (state->isPostingDisabled()) {
    m_postInProgress = false;
    return tk_kPostDataStatusDisabled;
  }
  TKDeltaManager* delta = TKDeltaManager::sharedDeltaManager();
  releaseBody();
  m_body = KWRef<KWMap>::adopt(delta->getGameStateDeltaR());
  if (tag == kTagOwnFarm) {
    const int64_t vouchers = state->getUser() ? state->getUser()->getVoucherTimeStamp() : 0;
    m_body->setKeyValue("vouchers_ts", KWRef<KWLongLong>::adopt(new KWLongLong(vouchers)).get());
  }
  delta->resetDelta();
  m_tag = tag;
  // Before it goes, the local file holds exactly this body: a start after a kill that came
  // after the server stored it sends the same values again, never older ones.
  if (tag == kTagOwnFarm && state->saveGameStateForPost(m_body.get())) {
    // The credits of purchases in this body now survive a kill in the file.
    if (TKInAppOverlay* overlay = TKInAppOverlay::existingInstance()) overlay->creditsPosted();
  }
  send();
  return tk_kPostDataStatusInProgress;
}

void TKGameStateHandler::send() {
  releaseRequest();
  TKUser* user = TKGameState::sharedGameState()->getUser();
  const std::string userId = user ? user->getUserId() : std::string();
  m_body->setKeyValue("user_id", KWRef<KWString>::adopt(new KWString(userId)).get());
  // The id comes from the server's user record: it goes into the path as one encoded segment.
  const std::string segment = TKUtil::encodePathSegment(userId);
  m_postPath = "user/" + segment + "/gamestate";
  if (m_updatePurchaseStatus && m_tag == kTagOwnFarm) {
    m_postPath = "updateInAppTrans/" + segment;
    KWRef<KWArray> ids = KWRef<KWArray>::adopt(TKInAppOverlay::sharedInstance()->getAuthenticatedTransactionIdsArrayR());
    m_body->setKeyValue("transactions_data", ids.get());
  }
  sendRequest();
}

// Kept apart from send() for the retry: by then vgRequestFailed has cleared
// m_updatePurchaseStatus, and going through send() again would pick the ordinary path. Body and
// path are reused as they are.
void TKGameStateHandler::sendRequest() {
  releaseRequest();
  KWLog::log("\n LOG: Posted Data :: url %s -- %zu bytes", m_postPath.c_str(),
             KWJsonUtil::getStringFromMap(m_body.get()).size());
  m_request = KWMakeRef<VGRequestHandler>(this, m_postPath, m_tag, kKWRequestMethodPost, false);
  // The request may answer before start returns; hold it until then.
  KWRef<VGRequestHandler> keep = m_request;
  m_request->start(m_body.get());
}

void TKGameStateHandler::releaseBody() {
  m_body.reset();
}

// The member is emptied before invalidate runs, so code reached from there already sees no current
// request, while the local reference keeps the object alive for the call.
void TKGameStateHandler::releaseRequest() {
  if (!m_request) return;
  KWRef<VGRequestHandler> request = std::move(m_request);
  request->invalidate();
}

void TKGameStateHandler::vgRequestSucess(VGRequestHandler* request) {
  // The request lives until this call returns, whatever is released below.
  KWRef<VGRequestHandler> keep = KWRef<VGRequestHandler>::retain(request);
  // What the notifications gathered since the last post reaches the device now.
  TKNotificationManager::sharedNotificationManager()->onDeltaPostSuccess();
  m_updatePurchaseStatus = false;
  m_failedPosts = 0;
  m_postInProgress = false;
  m_lastReplyTag = request->getTag();

  VGResponse* response = request->getResponse();
  KWMap* reply = response ? asKWMap(response->getResponseMap()) : nullptr;

  TKDeltaManager* delta = TKDeltaManager::sharedDeltaManager();
  KWRef<KWArray> deletedSince = KWRef<KWArray>::retain(shopItemsIn(delta->getDeleteDelatMap()));
  KWRef<KWArray> deletedPosted =
      KWRef<KWArray>::retain(shopItemsIn(m_body ? asKWMap(m_body->getValueForKey("delete_data")) : nullptr));
  releaseBody();

  if (m_lastReplyTag == kTagOwnFarm) {
    TKGameState* state = TKGameState::sharedGameState();
    const tk_kGameMode mode = state->getGameMode();
    if (mode == kGameModeReturningHome || mode == kGameModeVisitingNeighbour)
      state->getNeighborManager()->postStateSuccessCb();
    if (TKTreeRevivalManager* revivals = state->getTreeRevivalManager()) revivals->gameStatePostSuccess();
    if (TKTrainOrdersManager* train = state->getTrainOrdersManager()) {
      if (TKTrainOrdersHelpManager* help = train->getHelpManager()) help->gameStatePostSuccess();
    }
    if (reply && mode == kGameModeOwnFarm) {
      if (!handleServerUpdates(asKWMap(reply->getValueForKey("server_updates")), deletedSince.get(),
                               deletedPosted.get())) {
        // The reload ends the post: a forced post's caller hears of it instead of waiting on.
        reportFailure(request, static_cast<unsigned int>(request->getCurStatusCode()));
        if (m_request.get() == request) releaseRequest();
        return;
      }
      state->deleteLocalFile();
    }
    if (TKInAppOverlay* overlay = TKInAppOverlay::existingInstance()) overlay->creditsStored();
    engine::NotificationCenter::getInstance()->postNotification("orderCompleteNotification");
    engine::NotificationCenter::getInstance()->postNotification("levelCompleteNotification");
    TKAnalyticsManager::sharedTKAnalyticsManager()->onDeltaPostSuccess();
    if (TKGameStateDelegate* delegate = m_delegate.get()) {
      m_delegate.reset();
      delegate->tkRequestSucess(request);
    }
  }
  if (m_request.get() == request) releaseRequest();
}

// Applies the "server_updates" part of a reply. False means that the state must be downloaded
// anew, and nothing else in the map is applied. A missing map counts as handled, so the caller
// still deletes the local file.
bool TKGameStateHandler::handleServerUpdates(KWMap* updates, KWArray* deletedSince, KWArray* deletedPosted) {
  if (!updates) return true;
  TKGameState* state = TKGameState::sharedGameState();

  if (updates->getIntValueForKey("download_gamestate_required", 0) == 1) {
    // The server's state is to replace the local one, so the saved changes go as well. The button
    // of the dialog scheduled below restarts the game.
    state->deleteLocalFile();
    closeAllPopups();
    sendSelectorCallToUpdat(ENGINE_SCHEDULE_SEL(TKGameStateHandler::showErrorDialog));
    return false;
  }

  if (KWArray* sold = asKWArray(updates->getValueForKey("shop_items"))) {
    // An item that the player took out of the shop must not be announced as sold, so both lists of
    // deletions are struck from the sold list before the controller sees it.
    if (deletedSince && deletedSince->count() > 0) removeDuplicateShopItems(sold, deletedSince);
    removeDuplicateShopItems(sold, deletedPosted);
    TKMainController* controller = TKMainController::getMainController();
    if (sold->count() > 0 && controller) controller->handleShopItemSoldNotification(sold);
  }
  if (KWArray* revivals = asKWArray(updates->getValueForKey("tree_revival"))) {
    if (TKTreeRevivalManager* manager = state->getTreeRevivalManager()) manager->handleServerUpdates(revivals);
  }
  if (KWArray* orders = asKWArray(updates->getValueForKey("train_orders_updates"))) {
    if (TKTrainOrdersManager* manager = state->getTrainOrdersManager()) manager->handleServerUpdates(orders);
  }

  VGGameLoader* loader = VGGameLoader::sharedInstance();
  // The post time comes from the device's clock, the update time below from the server's, with 0
  // when the reply has no "server_time".
  loader->setLastGameStatePostTime(static_cast<int32_t>(os::nowSeconds()));
  loader->setLastUpdatedTime(static_cast<int32_t>(updates->getLongLongValueForKey("server_time", 0)));
  KWUserDefaults::sharedInstance()->persist();

  if (updates->getBoolValueForKey("has_social_updates", false))
    TKSocialManagerTwo::getSharedInstance()->requestServerForSocialUpdate();

  if (KWArray* vouchers = asKWArray(updates->getValueForKey("vouchers"))) {
    // Read before loadFromServer, so updateUserVoucherInfo gets the time stamp as it stood before
    // the new vouchers came in.
    const int32_t timeStamp = state->getUser() ? state->getUser()->getVoucherTimeStamp() : 0;
    if (TKVoucherManager* manager = state->getVoucherManager()) {
      manager->loadFromServer(vouchers);
      manager->updateUserVoucherInfo(timeStamp);
    }
    sendSelectorCallToUpdat(ENGINE_SCHEDULE_SEL(TKGameStateHandler::addNotificationIconOnGiftCatalog));
  }
  return true;
}

// Shortens the sold list in place. Each deleted entry strikes at most one sold entry with the same
// "cid": sold 7, 9, 7 with deleted 7 leaves 9, 7. A null list is accepted and changes nothing.
void TKGameStateHandler::removeDuplicateShopItems(KWArray* sold, KWArray* deleted) {
  if (!sold || !deleted) return;
  const int count = deleted->count();
  for (int i = 0; i < count; ++i) {
    KWMap* gone = asKWMap(deleted->getValueAtIndex(i));
    const std::string clientId = gone ? gone->getStringValueForKey("cid", "") : std::string();
    // The count is read afresh on each pass because the list shrinks. Leaving the loop right after
    // a deletion means that no shifted index is used.
    for (int j = 0; j < sold->count(); ++j) {
      KWObject* entry = sold->getValueAtIndex(j);
      if (!entry) break;
      KWMap* item = asKWMap(entry);
      if ((item ? item->getStringValueForKey("cid", "") : std::string()) == clientId) {
        sold->deleteValueAtIndex(j);
        break;
      }
    }
  }
}

// A neighbour's post is given up at once and its changes go back to the delta. A multi-login is
// never retried. Another own farm failure is: counting from 0, the first makes m_failedPosts 1 and
// sends again, the second makes it 2 and leads to the error dialog.
void TKGameStateHandler::vgRequestFailed(VGRequestHandler* request, unsigned int statusCode) {
  KWRef<VGRequestHandler> keep = KWRef<VGRequestHandler>::retain(request);
  m_updatePurchaseStatus = false;
  ++m_failedPosts;
  m_lastReplyTag = request->getTag();
  KWLog::log("\n LOG: TKGameStateHandler:: post to %s failed with %u", m_postPath.c_str(), statusCode);

  if (m_lastReplyTag != kTagOwnFarm) {
    // The changes go with the next post instead of being lost.
    TKDeltaManager::sharedDeltaManager()->restoreUnsentBody(m_body.get());
    m_postInProgress = false;
    releaseBody();
    if (m_request.get() == request) releaseRequest();
    return;
  }
  // m_postInProgress stays set, so no timer tick starts another post behind the dialog, whose
  // button quits the game.
  if (statusCode == kStatusMultiLogin) {
    reportFailure(request, statusCode);
    sendSelectorCallToUpdat(ENGINE_SCHEDULE_SEL(TKGameStateHandler::showMultiLoginDialog));
    return;
  }
  if (m_failedPosts < 2 && m_body) {
    // Once more, to the path of the first attempt (a purchase-status post keeps its path). A
    // server that answered is asked again at once; one that could not be reached (killed,
    // restarting) gets one post interval to come back, as a retry at once would find it down too.
    if (!isUnreachable(statusCode)) {
      sendRequest();
      return;
    }
    // Released now because retryPost takes a set m_request as a sign that something has already
    // been sent.
    releaseRequest();
    const float interval = static_cast<float>(TKGameConstants::sharedGameConstants()->getDeltaPostInterval());
    KWLog::log("\n LOG: TKGameStateHandler:: retrying in %.1f s", static_cast<double>(interval));
    // Interval 0 and repeat 0 with a delay of one post interval: it fires a single time, after the
    // wait.
    engine::Director::getInstance()->getScheduler()->scheduleSelector(
        ENGINE_SCHEDULE_SEL(TKGameStateHandler::retryPost), this, 0.0f, 0, interval, false);
    return;
  }
  // The body and m_postInProgress are deliberately left as they are. They block further posts
  // until the dialog's button is pressed, and clickButtonAtIndex then saves the body's changes.
  reportFailure(request, statusCode);
  closeAllPopups();
  sendSelectorCallToUpdat(ENGINE_SCHEDULE_SEL(TKGameStateHandler::showErrorDialog));
}

// Chooses when to retry, not whether to: these four statuses wait one post interval, the others
// are sent again at once.
bool TKGameStateHandler::isUnreachable(unsigned int statusCode) {
  return statusCode == kKWResponseStatusServerError || statusCode == kKWResponseStatusNoInternet ||
         statusCode == kKWResponseStatusTimeout || statusCode == kKWResponseStatusEmptyData;
}

// Sends the kept body to the kept path. The failure count is still 1 here, so another failure ends
// in the error dialog.
void TKGameStateHandler::retryPost(float dt) {
  (void)dt;
  // The error dialog's button or the handler's release may have ended the post meanwhile.
  if (!m_postInProgress || !m_body || m_request) return;
  sendRequest();
}

void TKGameStateHandler::reportFailure(VGRequestHandler* request, unsigned int statusCode) {
  // The waiting delegate hears of the failure once; a later post is none of its business.
  if (TKGameStateDelegate* delegate = m_delegate.get()) {
    // Cleared first, so a delegate that registers again during the call is not dropped afterwards.
    m_delegate.reset();
    delegate->tkRequestFailed(request, statusCode);
  }
}

// Runs the selector once, on a scheduler update, so dialogs and icons are handled after the
// request's callback has returned.
void TKGameStateHandler::sendSelectorCallToUpdat(engine::SEL_SCHEDULE selector) {
  engine::Director::getInstance()->getScheduler()->scheduleSelector(selector, this, 0.0f, 0, 0.0f, false);
}

void TKGameStateHandler::showErrorDialog(float dt) {
  (void)dt;
  showDialog(kDialogConnectionLost);
}

void TKGameStateHandler::showMultiLoginDialog(float dt) {
  (void)dt;
  showDialog(kDialogMultiLogin);
}

void TKGameStateHandler::addNotificationIconOnGiftCatalog(float dt) {
  (void)dt;
  if (TKMainController* controller = TKMainController::getMainController())
    controller->addNotificationIconOnGiftCatalog();
}

// Shows the one dialog for both kinds. A call while it is already on a scene changes only the kind
// and adds no second view.
void TKGameStateHandler::showDialog(int kind) {
  closeAllPopups();
  if (!m_dialog) {
    m_dialog = engine::RefPtr<KWDialogView>::retain(KWDialogView::getInstance());
    if (!m_dialog) {
      KWLog::log("\n LOG: TKGameStateHandler:: no dialog view to show");
      return;
    }
  }
  m_dialog->delegate = this;
  // clickButtonAtIndex reads this back to choose between quitting and restarting.
  m_dialog->dialogType = kind;
  if (m_dialog->getParent()) return;

  TKGameState* state = TKGameState::sharedGameState();
  TKMainController* controller = TKMainController::getMainController();
  engine::Scene* scene = nullptr;
  // While visiting or returning home, the dialog goes on the visit's loading scene instead of the
  // main scene.
  if (state->getGameMode() != kGameModeOwnFarm) {
    scene = state->getNeighborManager()->getLoadingScene();
  } else if (controller) {
    scene = controller->getMainScene();
  }
  // Without the expected scene the dialog still shows, over whatever runs.
  if (!scene) scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) {
    KWLog::log("\n LOG: TKGameStateHandler:: no scene for the dialog");
    return;
  }
  scene->addChild(m_dialog.get(), kZOrderIndicator);
  const bool multiLogin = kind == kDialogMultiLogin;
  m_dialog->setTitle(localised("NETWORK_CONNECTION_LOST"),
                     localised(multiLogin ? "NETWORK_MESSAGE_MULTI_LOGIN" : "NETWORK_MESSAGE_CONNECTION_LOST"),
                     localised(multiLogin ? "NETWORK_ACTION_EXIT" : "NETWORK_ACTION_OK"), nullptr);
  m_dialog->showDialog();
  if (controller) controller->hideAttributeWindow();
}

// Takes the dialog down whichever button was pressed, then acts on index 0 alone: a multi-login
// quits, any other kind restarts the game.
void TKGameStateHandler::clickButtonAtIndex(int index, KWDialogView* dialog) {
  if (m_dialog) {
    m_dialog->delegate = nullptr;
    m_dialog->removeFromParentAndCleanup(true);
    m_dialog.reset();
  }
  if (!dialog || dialog->dialogType == -1 || index != 0) return;
  if (dialog->dialogType == kDialogMultiLogin) {
    KWUtil::quitGame();
    return;
  }
  TKDeltaManager* delta = TKDeltaManager::sharedDeltaManager();
  // Must come before saveGameState, because while an own farm post counts as in flight the file
  // keeps that post's body and newer changes would be left out.
  m_postInProgress = false;
  // After a reply that demanded a download the count is 0, so nothing is saved and the local
  // changes are dropped in favour of the server's state.
  if (m_failedPosts >= 2 && m_body) {
    // The connection was lost: the unsent changes go to the local file, which the next start
    // posts, before the reload drops them here.
    delta->restoreUnsentBody(m_body.get());
    TKGameState::sharedGameState()->saveGameState(0.0f);
  }
  m_failedPosts = 0;
  releaseBody();
  releaseRequest();
  // Only after the save above, which needs the restored changes in the delta manager.
  delta->resetDelta();
  // Last, since a restart tears down the game state that holds this handler.
  TKGameRestartManager::getSharedInstance()->restartGame();
}
