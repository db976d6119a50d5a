// TKNeighborVisitManager: the visit phases, their requests and scheduled steps, the loading view
// and the error dialog.
#include "TKNeighborVisitManager.h"

#include <algorithm>
#include <cstdio>

#include "Classes/Backend/Models/TKObject.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Farm/TKExpansionBorderManager.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/GameState/TKFarm.h"
#include "Classes/GameState/TKGameRestartManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKGameStateHandler.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Loader/TKGameLoader.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Social/TKSocialQuestManager.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/MysteryBox/TKMysteryBoxManager.h"
#include "Classes/Backend/Models/TKShopSlotModel.h"
#include "Classes/UI/TrainOrders/TKTrainOrdersManager.h"
#include "Classes/UI/Visitors/TKNpcVisitorManager.h"
#include "KitewingSuite/DialogUI/KWDialogView.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/LoadingUI/KWLoadingView.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/String.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "virtual_goods/network/VGRequestHandler.h"
#include "virtual_goods/network/VGResponse.h"

namespace {

// Runs a visit to another farm, and the way home, as a chain of posts, requests and scheduled
// steps. visitNeighbor shows the loading scene and gets pending posts out, getGameState fetches
// the target's state, and its reply schedules updateGameEnvironment, which applies the state and
// schedules proceedToLoadUI to bring back the main scene. m_internalMode holds the phase and
// decides whether a finished post continues a visit, while m_lastTag and m_errorCode tell the
// error dialog what failed. The way home rebuilds the scene without a fetch. Likes and follows run
// beside this chain with their own requests and in-flight flags.
constexpr float kLoadingProgressStart = 50;
constexpr float kLoadingProgressDone = 100;
constexpr float kBubbleMinCoordinate = 480;
constexpr float kBubbleHeightDivisor = 1.33f;
constexpr float kBubbleRise = 150;

TKGameState* gameState() { return TKGameState::sharedGameState(); }

std::string ownUserId() {
  TKUser* user = gameState()->getUser();
  return user ? user->getUserId() : std::string();
}

engine::String* localised(const char* key) { return engine::String::create(TKUtil::localisedText(key)); }

// "%s %s" of a localised caption and a name.
std::string captionWithName(const char* key, const std::string& name) {
  return KWLocaleManager::formatText("%s %s", {TKUtil::localisedText(key), name});
}

// Returns a new map that the caller owns; both callers adopt it into a KWRef, which frees it after
// the request has been started.
KWMap* bodyWith(const char* key, const std::string& value) {
  auto* body = new KWMap();
  body->setKeyValue(key, KWMakeRef<KWString>(value).get());
  return body;
}

void stopMysteryBoxTimers() {
  if (TKMysteryBoxManager* boxes = gameState()->getMysteryBoxManager()) boxes->unscheduleAllSchedulers();
}

}  // namespace

TKNeighborVisitManager::TKNeighborVisitManager() = default;

TKNeighborVisitManager::~TKNeighborVisitManager() {
  // The scheduler, the requests and the dialog were all handed this object, so they are detached
  // before its members go.
  unschedualAllSelectors();
  releaseGameStateRequest();
  releaseFollowRequest();
  releaseLikeRequest();
  releaseDialog();
  if (m_loadingView) {
    m_loadingView->hide();
    m_loadingView->removeFromParentAndCleanup(true);
  }
}

// ---- scheduling ----

void TKNeighborVisitManager::sendSelctorCallToUpdate(engine::SEL_SCHEDULE selector, float delay) {
  // The scheduler runs the step once (repeat 0) after the delay. Going through it even with delay
  // 0 lets the request callback that asked for the step return before the scene is torn down.
  engine::Director::getInstance()->getScheduler()->scheduleSelector(selector, this, 0.0f, 0, delay, false);
}

void TKNeighborVisitManager::unschedualAllSelectors() {
  engine::Scheduler* scheduler = engine::Scheduler::existingInstance();
  if (!scheduler) return;
  // These are the four selectors passed to sendSelctorCallToUpdate. A new scheduled step must be
  // added here too, or it stays scheduled after the destructor has run.
  for (engine::SEL_SCHEDULE selector :
       {ENGINE_SCHEDULE_SEL(TKNeighborVisitManager::proceedToLoadUI),
        ENGINE_SCHEDULE_SEL(TKNeighborVisitManager::addBubbleMessage),
        ENGINE_SCHEDULE_SEL(TKNeighborVisitManager::showErrorDialog),
        ENGINE_SCHEDULE_SEL(TKNeighborVisitManager::updateGameEnvironment)})
    scheduler->unscheduleSelector(selector, this);
}

// ---- starting a visit ----

bool TKNeighborVisitManager::visitNeighbor(const std::string& userId) {
  TKGameState* state = gameState();
  // The own farm is never visited, whatever the phase.
  if (userId.empty() || userId == ownUserId()) return false;
  const tk_kGameMode mode = state->getGameMode();
  if (mode == kGameModeVisitingNeighbour) {
    TKUser* shown = state->getNeighborUser();
    // Both the farm on show and the requested target are compared, so a second tap on the same
    // farm is refused even while that farm is still being fetched.
    if ((shown && shown->getUserId() == userId) || m_targetId == userId || m_targetId == ownUserId()) return false;
  }

  stopMysteryBoxTimers();
  // The phase is set before any post starts, because the post callbacks use it to decide whether
  // to go on to the fetch.
  if (mode == kGameModeOwnFarm) {
    if (TKSocialQuestManager* quests = state->getSocialQuestManager()) quests->initializeMapBeforeNeighbourVisit();
    m_internalMode = kVisitModeLeavingOwnFarm;
  } else if (mode == kGameModeVisitingNeighbour) {
    m_internalMode = kVisitModeFarmToFarm;
  }

  m_targetId = userId;
  displayLoadingView();
  if (m_loadingView) m_loadingView->setProgressValue(kLoadingProgressStart);

  if (m_internalMode == kVisitModeFarmToFarm) {
    // The stall's purchase posts end in postSocialDataSuccessCb, which fetches then.
    if (!state->getSocialPostInProgress()) getGameState();
  } else {
    // The own state is posted while the mode is still kGameModeOwnFarm; the switch to visiting
    // comes after the call. Any result other than "in progress" goes straight to the fetch, so a
    // post that was not needed does not stall the visit.
    const int posted = state->getGameStateHandler()->forcePostGameState(nullptr, true);
    state->setGameMode(kGameModeVisitingNeighbour);
    // A post in flight answers through postStateSuccessCb, which fetches then.
    if (posted != tk_kPostDataStatusInProgress) getGameState();
  }

  if (state->getGameMode() != kGameModeOwnFarm) {
    state->setUserGainXpsOnNeighbour(0);
    // The level is stored only while the saved value is 0. A player who leaves home at level 12
    // and hops from farm to farm keeps 12 as the level before the visit, whereas the gained XP
    // restarts at 0 with each visit.
    if (state->getUserLevelBeforeVisitNeighbour() == 0) {
      TKUser* user = state->getUser();
      state->setUserLevelBeforeVisitNeighbour(user ? user->getLevel() : 0);
    }
  }
  return true;
}

// True in the phases between choosing a target and showing its farm. Besides gating the post
// callbacks, it makes getGameState choose the neighbour's state over the player's own, also when
// the dialog retries a failed fetch.
bool TKNeighborVisitManager::waitsForFetch() const {
  return m_internalMode == kVisitModeLeavingOwnFarm || m_internalMode == kVisitModeFarmToFarm;
}

void TKNeighborVisitManager::postStateSuccessCb() {
  // Only a visit waiting for its post goes on; a post made while a farm is shown (a purchase,
  // a stall sale) must not reload a farm.
  if (waitsForFetch()) getGameState();
}

void TKNeighborVisitManager::postSocialDataSuccessCb() {
  m_shopDataPending = false;
  // The way home is checked first and returns, so the end of the stall posts cannot also start a
  // fetch.
  if (m_homeWaitsForShopPosts) {
    finishLoadHome();
    return;
  }
  if (waitsForFetch()) getGameState();
}

void TKNeighborVisitManager::postSocialDataFailureCb() {
  m_shopDataPending = false;
  // The posts have ended either way: the way home goes on.
  if (m_homeWaitsForShopPosts) finishLoadHome();
}

void TKNeighborVisitManager::getGameState() {
  const bool neighbour = waitsForFetch();
  const std::string own = TKUtil::encodePathSegment(ownUserId());
  std::string path;
  if (!neighbour) {
    path = "user/" + own + "/gamestate";
  } else {
    path = std::string(m_isFBFriend ? "user/fb/" : "user/") + TKUtil::encodePathSegment(m_targetId) +
           "/gamestate?seeker_id=" + own;
  }
  releaseGameStateRequest();
  m_gameStateRequest =
      KWMakeRef<VGRequestHandler>(this, path, neighbour ? kTagNeighbourState : kTagOwnState);
  KWRef<VGRequestHandler> keep = m_gameStateRequest;
  keep->start(nullptr);
}

// ---- the loading view and the environment ----

void TKNeighborVisitManager::displayLoadingView() {
  // The view and scene are kept between calls, so showing them again during the same visit reuses
  // both. hideLoadingView drops them, and the next call then builds them anew.
  if (!m_loadingView) {
    m_loadingView = engine::RefPtr<KWLoadingView>::retain(KWLoadingView::getInstance());
    if (m_loadingView) m_loadingView->updateBG();
    if (TKControlLayer* hud = TKControlLayer::existingControlLayer())
      if (engine::Node* container = hud->getContainerNode()) container->removeAllChildren();
    if (m_loadingView) m_loadingView->setPosition(engine::Point(0, 0));
  }
  if (!m_loadingScene) m_loadingScene = engine::RefPtr<engine::Scene>::retain(engine::Scene::create());
  if (!m_loadingScene) return;
  engine::Director::getInstance()->replaceScene(m_loadingScene.get());
  if (!m_loadingView) {
    KWLog::log("\n LOG: TKNeighborVisitManager:: no loading view to show");
    return;
  }
  // The view is added only when it has no parent, since a repeated call finds it already in the
  // scene.
  if (!m_loadingView->getParent()) m_loadingScene->addChild(m_loadingView.get(), kZOrderIndicator);
  m_loadingView->show();
}

void TKNeighborVisitManager::hideLoadingView() {
  if (m_loadingView) {
    m_loadingView->hide();
    m_loadingView->removeFromParentAndCleanup(true);
    // The empty pointer is also a signal: proceedToLoadUI does nothing once the view is gone.
    m_loadingView.reset();
  }
  m_loadingScene.reset();
}

void TKNeighborVisitManager::resetEnvironment() {
  TKGameState* state = gameState();
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->removeAllPopups();
  if (TKExpansionBorderManager* borders = TKExpansionBorderManager::sharedExpansionBorderManager())
    borders->removeAllBorders();
  if (TKNpcVisitorManager* visitors = state->getOwnNPCVisitorManager()) visitors->resetNPCVisitor();
  if (TKFarmManager* farm = state->getFarmManager()) farm->removeAllFarmObjects();
  // The HUD is retained before the main controller is flushed and released, so it outlives that
  // teardown. proceedToLoadUI drops this reference after it has obtained the shared controller
  // again.
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer())
    m_heldHud = engine::RefPtr<TKControlLayer>::retain(hud);
  if (TKMainController* controller = TKMainController::getMainController()) {
    controller->flushMainController();
    controller->release();
  }
  if (TKTrainOrdersManager* train = state->getOwnTrainOrdersManager()) train->resetTrainUI();
}

void TKNeighborVisitManager::updateHomeLayout(float) {
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->switchToHomeLayout();
  TKGameState* state = gameState();
  state->resetNeighborGameState();
  state->setGameMode(kGameModeOwnFarm);
}

// ---- applying a fetched state and rebuilding the scene ----

void TKNeighborVisitManager::updateGameEnvironment(float) {
  // Holds a reference to itself so that nothing called below can free the manager midway.
  engine::RefPtr<TKNeighborVisitManager> self = engine::RefPtr<TKNeighborVisitManager>::retain(this);
  if (m_loadingView) m_loadingView->setProgressValue(kLoadingProgressDone);
  // The old farm is torn down before the new state is read. If loading then fails there is no farm
  // left to return to, which is why kTagNotLoaded leads to a restart of the game rather than a
  // retry.
  resetEnvironment();
  TKGameState* state = gameState();
  if (!state->loadGameStateFromServer(m_responseMap)) {
    m_lastTag = kTagNotLoaded;
    showErrorDialog(0);
  } else {
    if (m_lastTag == kTagOwnState) {
      updateHomeLayout(0);
    } else if (m_lastTag == kTagNeighbourState) {
      if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) {
        // The order matters: 1 wins even for a Facebook friend, 2 or a Facebook friend gives
        // (false, false), and the rest give (false, true). A Facebook friend with the value 0
        // therefore takes the second branch.
        const int following = state->getIsFollowing();
        if (following == 1)
          hud->setSelectedFollowButton(true, true);
        else if (following == 2 || m_isFBFriend)
          hud->setSelectedFollowButton(false, false);
        else
          hud->setSelectedFollowButton(false, true);
        hud->setNeighborLiked(state->getIsLiked() != 0);
        hud->switchToNeighborLayout();
      }
      // Ends the waiting phase, so posts made while this farm is shown no longer trigger a fetch.
      m_internalMode = kVisitModeVisiting;
    }
    sendSelctorCallToUpdate(ENGINE_SCHEDULE_SEL(TKNeighborVisitManager::proceedToLoadUI), 1);
  }
  // Must come after loadGameStateFromServer, because releasing the request also clears
  // m_responseMap.
  releaseGameStateRequest();
}

void TKNeighborVisitManager::proceedToLoadUI(float) {
  // No view means hideLoadingView has already run, for example from abandonVisit, so a step that
  // was still scheduled must not rebuild the scene.
  if (!m_loadingView) return;
  hideLoadingView();
  TKMainController* controller = TKMainController::sharedMainController();
  m_heldHud.reset();
  // The objects are loaded before the main scene replaces the loading scene, so the farm is
  // populated when it appears.
  controller->loadObjects();
  TKGameState* state = gameState();
  if (state->getGameMode() == kGameModeOwnFarm) {
    m_internalMode = kVisitModeIdle;
    state->getGameStateHandler()->processPendingNotifications();
  }
  if (engine::Scene* scene = controller->getMainScene()) engine::Director::getInstance()->replaceScene(scene);
}

// ---- going home ----

void TKNeighborVisitManager::loadHome() {
  stopMysteryBoxTimers();
  displayLoadingView();
  // The stall's purchase posts finish first; their end finishes the way home.
  if (gameState()->getSocialPostInProgress()) {
    m_homeWaitsForShopPosts = true;
    return;
  }
  finishLoadHome();
}

void TKNeighborVisitManager::finishLoadHome() {
  // Cleared first, so a later end of a stall post does not run the way home a second time.
  m_homeWaitsForShopPosts = false;
  if (m_loadingView) m_loadingView->setProgressValue(kLoadingProgressDone);
  resetEnvironment();
  TKGameState* state = gameState();
  // The mode is kGameModeReturningHome just while the HUD and the neighbour state are switched
  // back. It is kGameModeOwnFarm by the time proceedToLoadUI runs, which is what makes that step
  // set the phase to idle and process the pending notifications.
  state->setGameMode(kGameModeReturningHome);
  m_internalMode = kVisitModeGoingHome;
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->switchToHomeLayout();
  state->resetNeighborGameState();
  state->setGameMode(kGameModeOwnFarm);
  sendSelctorCallToUpdate(ENGINE_SCHEDULE_SEL(TKNeighborVisitManager::proceedToLoadUI), 1);
}

// ---- like, follow, unfollow ----

std::string TKNeighborVisitManager::neighbourUserId() const {
  TKUser* neighbour = gameState()->getNeighborUser();
  return neighbour ? neighbour->getUserId() : std::string();
}

void TKNeighborVisitManager::likeNeighborFarm() {
  if (m_likeInFlight) return;
  const std::string neighbour = neighbourUserId();
  if (neighbour.empty()) {
    KWLog::log("\n LOG: TKNeighborVisitManager:: no visited farm to like");
    return;
  }
  m_likeInFlight = true;
  if (!m_likeRequest)
    m_likeRequest =
        KWMakeRef<VGRequestHandler>(this, TKUtil::userPath(neighbour, "/like"), kTagLike, kKWRequestMethodPost, false);
  m_bubbleText = captionWithName("LIKED", gameState()->getNeighborUser()->getFarmName());
  KWRef<KWMap> body = KWRef<KWMap>::adopt(bodyWith("user_id", ownUserId()));
  KWRef<VGRequestHandler> keep = m_likeRequest;
  keep->start(body.get());
}

void TKNeighborVisitManager::followNeighbor() { sendFollowRequest(kTagFollow); }

void TKNeighborVisitManager::unfollowNeighbor() { sendFollowRequest(kTagUnfollow); }

void TKNeighborVisitManager::sendFollowRequest(int tag) {
  if (m_followInFlight) return;
  const std::string neighbour = neighbourUserId();
  if (neighbour.empty()) {
    KWLog::log("\n LOG: TKNeighborVisitManager:: no visited farm to follow or unfollow");
    return;
  }
  m_followInFlight = true;
  const bool follow = tag == kTagFollow;
  const std::string path = TKUtil::userPath(ownUserId(), follow ? "/follow" : "/unfollow");
  releaseFollowRequest();
  m_followRequest = KWMakeRef<VGRequestHandler>(this, path, tag, kKWRequestMethodPost, false);
  m_bubbleText =
      captionWithName(follow ? "IS_FOLLOWED" : "IS_UNFOLLOWED", gameState()->getNeighborUser()->getUserName());
  KWRef<KWMap> body = KWRef<KWMap>::adopt(bodyWith("cid", neighbour));
  KWRef<VGRequestHandler> keep = m_followRequest;
  keep->start(body.get());
}

// Shown once the server has accepted the like or follow it confirms.
void TKNeighborVisitManager::addBubbleMessage(float) {
  if (m_bubbleText.empty()) return;
  // The text is taken and cleared before anything can return, so a caption is shown at most once
  // and is dropped when there is no main controller.
  const std::string text = m_bubbleText;
  m_bubbleText.clear();
  TKMainController* controller = TKMainController::getMainController();
  if (!controller) return;
  TKGameLoader* loader = TKGameLoader::existingGameLoader();
  const engine::Size window = loader ? loader->getWindowSize() : engine::Director::getInstance()->getWinSize();
  const float x = std::max(window.width / 2, kBubbleMinCoordinate);
  const float high = window.height / kBubbleHeightDivisor;
  // A window 960 high gives 960 / 1.33, about 722, which is used as it is; one 600 high gives
  // about 451 and is raised to 480. The same minimum holds for x: a width of 800 gives 400, raised
  // to 480.
  const float y = high > kBubbleMinCoordinate ? high : kBubbleMinCoordinate;
  controller->addBubbleLabel(text, engine::Point(x, y), 0, kBubbleRise, true, engine::Color3B(255, 255, 255), false);
}

// ---- replies ----

void TKNeighborVisitManager::vgRequestSucess(VGRequestHandler* handler) {
  if (!handler) return;
  engine::RefPtr<TKNeighborVisitManager> self = engine::RefPtr<TKNeighborVisitManager>::retain(this);
  // The release calls below drop the member's reference to the handler whose callback is still
  // running, so a local one keeps it alive until the end.
  KWRef<VGRequestHandler> keep = KWRef<VGRequestHandler>::retain(handler);
  const int tag = handler->getTag();
  m_lastTag = static_cast<unsigned int>(tag);
  TKControlLayer* hud = TKControlLayer::existingControlLayer();
  if (tag == kTagFollow || tag == kTagUnfollow) {
    const bool following = tag == kTagFollow;
    gameState()->setIsFollowing(following);
    if (hud) hud->setSelectedFollowButton(following, true);
    m_followInFlight = false;
    releaseFollowRequest();
    sendSelctorCallToUpdate(ENGINE_SCHEDULE_SEL(TKNeighborVisitManager::addBubbleMessage), 0);
    return;
  }
  if (tag == kTagLike) {
    m_likeInFlight = false;
    if (hud) hud->setNeighborLiked(true);
    releaseLikeRequest();
    sendSelctorCallToUpdate(ENGINE_SCHEDULE_SEL(TKNeighborVisitManager::addBubbleMessage), 0);
    return;
  }
  // A state reply discards any caption still waiting, so it does not appear over the farm about to
  // be loaded.
  m_bubbleText.clear();
  if (handler != m_gameStateRequest.get()) return;
  VGResponse* response = handler->getResponse();
  // The map is null when there is no response. The request stays in place until
  // updateGameEnvironment has read the map.
  m_responseMap = response ? asKWMap(response->getResponseMap()) : nullptr;
  sendSelctorCallToUpdate(ENGINE_SCHEDULE_SEL(TKNeighborVisitManager::updateGameEnvironment), 0);
}

void TKNeighborVisitManager::vgRequestFailed(VGRequestHandler* handler, unsigned int code) {
  if (!handler) return;
  engine::RefPtr<TKNeighborVisitManager> self = engine::RefPtr<TKNeighborVisitManager>::retain(this);
  KWRef<VGRequestHandler> keep = KWRef<VGRequestHandler>::retain(handler);
  const int tag = handler->getTag();
  m_lastTag = static_cast<unsigned int>(tag);
  // A refused like or follow is silent: the HUD keeps its state for another try.
  if (tag == kTagFollow || tag == kTagUnfollow) {
    m_bubbleText.clear();
    m_followInFlight = false;
    releaseFollowRequest();
    return;
  }
  if (tag == kTagLike) {
    m_bubbleText.clear();
    m_likeInFlight = false;
    releaseLikeRequest();
    return;
  }
  // The code and m_lastTag are kept for the scheduled dialog, where they choose the text and later
  // the meaning of the button. The request itself can go now, as a retry makes a new one.
  m_errorCode = code;
  sendSelctorCallToUpdate(ENGINE_SCHEDULE_SEL(TKNeighborVisitManager::showErrorDialog), 0);
  releaseGameStateRequest();
}

// ---- the error dialog ----

void TKNeighborVisitManager::showErrorDialog(float) {
  if (!m_dialog) {
    m_dialog = engine::RefPtr<KWDialogView>::retain(KWDialogView::getInstance());
    if (!m_dialog) {
      KWLog::log("\n LOG: TKNeighborVisitManager:: no dialog view to show");
      return;
    }
  }
  if (m_loadingView) m_loadingView->unscheduleAllSelectors();
  m_dialog->delegate = this;
  // A dialog already on screen stays as it is, so several failures in a row do not stack up or
  // change its text.
  if (m_dialog->getParent()) return;
  engine::Scene* scene = m_loadingScene ? m_loadingScene.get() : engine::Director::getInstance()->getRunningScene();
  if (!scene) {
    KWLog::log("\n LOG: TKNeighborVisitManager:: no scene for the dialog");
    return;
  }
  scene->addChild(m_dialog.get(), kZOrderIndicator);
  // A missing user and a state that could not be loaded offer just OK, because repeating the fetch
  // is not the way on. Other failures offer Retry and Cancel.
  if (m_errorCode == kStatusUserNotExist) {
    const std::string language = VGGameLoader::sharedInstance()->getCurrentLanguageCode();
    const std::string message = KWLocaleManager::formatText(
        TKUtil::localisedText("NETWORK_MESSAGE_USER_NOT_EXIST"),
        {VGGameConfig::sharedInstance()->getLocalizedGameName(language)});
    m_dialog->setTitle(localised("NETWORK_INFORMATION"), engine::String::create(message),
                       localised("NETWORK_ACTION_OK"), nullptr);
  } else if (m_lastTag == kTagNotLoaded) {
    m_dialog->setTitle(localised("NETWORK_CONNECTION_LOST"), localised("NETWORK_MESSAGE_CONNECTION_LOST"),
                       localised("NETWORK_ACTION_OK"), nullptr);
  } else {
    m_dialog->setTitle(localised("NETWORK_CONNECTION_LOST"), localised("NETWORK_MESSAGE_CONNECTION_LOST"),
                       localised("NETWORK_ACTION_RETRY"), localised("NETWORK_ACTION_CANCEL"));
  }
  m_dialog->showDialog();
  if (TKMainController* controller = TKMainController::getMainController()) controller->hideAttributeWindow();
}

void TKNeighborVisitManager::clickButtonAtIndex(int index, KWDialogView*) {
  engine::RefPtr<TKNeighborVisitManager> self = engine::RefPtr<TKNeighborVisitManager>::retain(this);
  // The next failure makes a new dialog.
  releaseDialog();
  // Index 0 is OK or Retry. For a missing user it still abandons the visit; for a state that could
  // not be loaded it restarts the game; otherwise it fetches again, with the phase and target
  // unchanged. Cancel has another index and abandons.
  if (index != 0 || m_errorCode == kStatusUserNotExist) {
    abandonVisit();
  } else if (m_lastTag == kTagNotLoaded) {
    TKGameRestartManager::getSharedInstance()->resetGame();
  } else {
    getGameState();
  }
}

void TKNeighborVisitManager::abandonVisit() {
  // The main scene is put back before hideLoadingView lets go of the loading scene that has been
  // running.
  if (TKMainController* controller = TKMainController::getMainController())
    if (engine::Scene* scene = controller->getMainScene()) engine::Director::getInstance()->replaceScene(scene);
  hideLoadingView();
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->closeSocialUiIfOpen();
  // Without this, visitNeighbor could refuse the same farm as already being the target.
  m_targetId.clear();
  TKGameState* state = gameState();
  // The visit had not reached the other farm, so the mode set by visitNeighbor is undone and the
  // posting of the own state starts again.
  if (m_internalMode == kVisitModeLeavingOwnFarm) {
    state->startPostMechanism();
    state->setGameMode(kGameModeOwnFarm);
    m_internalMode = kVisitModeIdle;
  } else if (m_internalMode == kVisitModeGoingHome) {
    state->setGameMode(kGameModeVisitingNeighbour);
  }
}

// ---- the stall's purchase record ----

void TKNeighborVisitManager::postShopData(TKShopSlotModel* slot) {
  m_shopDataPending = true;
  TKGameState* state = gameState();
  TKUser* neighbour = state->getNeighborUser();
  if (!neighbour || !slot) {
    m_shopDataPending = false;
    return;
  }
  std::string shopId;
  TKFarmManager* farms = state->getFarmManager();
  TKFarm* farm = farms ? farms->getCurrentFarm() : nullptr;
  KWArray* stalls = farm ? farm->getroadsideShops() : nullptr;
  // The shop id comes from the first roadside stall of the current farm and stays empty when there
  // is no farm, no stall or no TKObject in that place.
  if (auto* stall = stalls && stalls->count() > 0 ? dynamic_cast<TKObject*>(stalls->getValueAtIndex(0)) : nullptr)
    shopId = stall->getClientId();
  // The record is filled before postGameState is called. The visited neighbour is the seller, and
  // "user_id" is the player who buys.
  m_shopDelta = KWMakeRef<KWMap>();
  m_shopDelta->setKeyValue("cid", KWMakeRef<KWString>(slot->getClientId()).get());
  m_shopDelta->setKeyValue("shop_id", KWMakeRef<KWString>(shopId).get());
  m_shopDelta->setKeyValue("seller_id", KWMakeRef<KWString>(neighbour->getUserId()).get());
  m_shopDelta->setKeyValue("user_id", KWMakeRef<KWString>(ownUserId()).get());
  if (state->getGameStateHandler()->postGameState() == tk_kPostDataStatusInProgress) return;
  // The post has already ended, so no later callback is awaited. A flag still set means
  // postSocialDataSuccessCb did not run during the call, so it runs now; if it did run, the plain
  // post callback follows instead.
  if (m_shopDataPending)
    postSocialDataSuccessCb();
  else
    postStateSuccessCb();
}

// ---- releasing ----

void TKNeighborVisitManager::releaseGameStateRequest() {
  // Cleared even when there is no request, so a map from an earlier fetch cannot be applied later.
  m_responseMap = nullptr;
  if (!m_gameStateRequest) return;
  // Other references, such as the local ones in the callbacks, can keep the handler alive after
  // the reset, so it is invalidated before the member lets go of it.
  m_gameStateRequest->invalidate();
  m_gameStateRequest.reset();
}

void TKNeighborVisitManager::releaseFollowRequest() {
  if (!m_followRequest) return;
  m_followRequest->invalidate();
  m_followRequest.reset();
}

void TKNeighborVisitManager::releaseLikeRequest() {
  if (!m_likeRequest) return;
  m_likeRequest->invalidate();
  m_likeRequest.reset();
}

void TKNeighborVisitManager::releaseDialog() {
  if (!m_dialog) return;
  // The dialog may outlive this reference, so its pointer back to the manager is cleared first.
  m_dialog->delegate = nullptr;
  m_dialog->removeFromParentAndCleanup(true);
  m_dialog.reset();
}
