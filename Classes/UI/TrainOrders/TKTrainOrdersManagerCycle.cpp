// TKTrainOrdersManager: the train's cycle on the farm: the station, placing the train for the
// run, settling a run whose station time ended while away, the intro, taps, the level-up popup
// deferred from a visit, and the queries and withdrawal of the run's requested orders.
#include "TKTrainOrdersManager.h"

#include "Classes/Backend/Models/TKTrainModel.h"
#include "Classes/Backend/Models/TKTrainOrderModel.h"
#include "Classes/Common/Settings/Settings.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Farm/HelloWorld.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/Operations/TKOperation.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "TKTrainNextOrdersPopUp.h"
#include "TKTrainOrdersHelpManager.h"
#include "TKTrainOrdersPopUp.h"
#include "TKTrainStation.h"
#include "TKUITrain.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"

namespace {

// The bot farms' follow state.
constexpr int kFollowingBot = 2;
constexpr float kBubbleRise = 350;

bool visitingNeighbour() { return TKGameState::sharedGameState()->getGameMode() == kGameModeVisitingNeighbour; }

bool onOwnFarm() { return TKGameState::sharedGameState()->getGameMode() == kGameModeOwnFarm; }

// The follow state is read only during a visit, so a value left from an earlier visit cannot make
// the own farm count as a bot's.
bool onBotFarm() { return visitingNeighbour() && TKGameState::sharedGameState()->getIsFollowing() == kFollowingBot; }

// Level 0 stands for no user, so level checks work without a null test of their own.
int playerLevel() {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  return user ? user->getLevel() : 0;
}

HelloWorld* mainLayer() {
  TKMainController* controller = TKMainController::getMainController();
  return controller ? controller->getMainLayer() : nullptr;
}

}  // namespace

void TKTrainOrdersManager::loadStation() {
  HelloWorld* layer = mainLayer();
  TKTrainStation* station = TKTrainStation::getInstance();
  if (!layer || !station) return;
  // A farm built again keeps one station.
  if (layer->getChildByTag(TKTrainStation::kStationTag)) layer->removeChildByTag(TKTrainStation::kStationTag, true);
  station->setPosition(engine::Point(TKTrainStation::kStationX, TKTrainStation::kStationY));
  layer->addChild(station, TKTrainStation::kStationDepth, TKTrainStation::kStationTag);
}

// The two flags count only when the view is created. An existing view comes back as it stands, so
// callers that need a certain position set it themselves afterwards.
TKUITrain* TKTrainOrdersManager::makeTrainView(bool atStation, bool atIntroStop) {
  if (m_trainView) return m_trainView.get();
  m_trainView = engine::RefPtr<TKUITrain>::adopt(new TKUITrain(atStation, atIntroStop));
  if (HelloWorld* layer = mainLayer()) layer->addChild(m_trainView.get());
  return m_trainView.get();
}

void TKTrainOrdersManager::loadUITrain(float) {
  if (engine::Scheduler* timers = engine::Scheduler::existingInstance())
    timers->unscheduleSelector(ENGINE_SCHEDULE_SEL(TKTrainOrdersManager::loadUITrain), this);
  TKGameState* state = TKGameState::sharedGameState();
  const bool visiting = visitingNeighbour();
  int level = playerLevel();
  if (visiting) {
    if (onBotFarm()) return;
    TKUser* neighbour = state->getNeighborUser();
    if (!neighbour) return;
    level = neighbour->getLevel();
  }
  const int unlock = getTrainUnlockLevel();
  const int before = state->getUserLevelBeforeVisitNeighbour();
  const bool unlockedDuringVisit = !visiting && before > 0 && before < level && before < unlock;
  if (level < unlock || unlockedDuringVisit) {
    if (!visiting) makeTrainView(true, true);
    return;
  }
  if (!visiting && !TKTutorialManager::stepDone(kTutorialStepTrainIntro)) {
    playTutorial();
    return;
  }
  if (!visiting && !m_loading && !m_orders) {
    state->stopPosting();
    generateNewTrainOrders(0, false, false);
    state->resumePosting();
  }
  if (!m_train) return;
  const int64_t now = TKUtil::serverTime();
  const int64_t arrival = m_train->getTrainArrivedAt();
  if (m_loading) {
    if (arrival <= now && now <= arrival + getTrainOnStationInterval()) {
      TKUITrain* view = makeTrainView(true, false);
      view->setPositionOfTrain(true, false);
      view->updateTrainCars(m_train.get());
      view->applyTrainOnStationLoadSettings();
    }
  } else {
    loadUitrainAfterCall();
  }
  m_trainViewLoaded = true;
}

void TKTrainOrdersManager::loadUitrainAfterCall() {
  TKGameState* state = TKGameState::sharedGameState();
  const bool visiting = visitingNeighbour();
  if (!visiting && !m_orders) {
    state->stopPosting();
    generateNewTrainOrders(0, false, false);
    state->resumePosting();
  }
  if (!m_train) return;
  // The model lives through the settling: a new run reuses it, nothing else replaces it.
  KWRef<TKTrainModel> train = m_train;
  const int64_t now = TKUtil::serverTime();
  int64_t arrival = train->getTrainArrivedAt();
  bool recorded = train->isTrainPointsSet();
  bool over = false;
  if (now - arrival > getTrainOnStationInterval()) {
    const int session = train->getTrainSessionNum();
    KWArray* requested = getHelpRequiredOrdersR();
    bool waiting = false;
    if (visiting) {
      m_moveType = kTrainMoveTypeSettled;
      waiting = sendCancelAllhelpRequestToServer(false, session, true, false, requested);
    } else {
      if (recorded) awardRewardsOfShipment(false, true, true);
      m_moveType = kTrainMoveTypeOverAtLoad;
      waiting = sendCancelAllhelpRequestToServer(true, session, false, true, requested);
    }
    // The withdrawal's reply places the train again.
    if (waiting) return;
    arrival = train->getTrainArrivedAt();
    recorded = false;
    over = true;
  }
  if (now < arrival) {
    if (recorded) awardRewardsOfShipment(false, true, true);
    TKUITrain* view = makeTrainView(false, false);
    view->setPositionOfTrain(false, false);
    view->scheduleMoveEvent();
  } else {
    if (!visiting && !recorded) {
      train->setTrainOrderRewardTrainPoints(getTrainBasePoints());
      TKDeltaManager::sharedDeltaManager()->addObject(train.get(), kObjectTypeTrain);
    }
    TKUITrain* view = makeTrainView(!over, false);
    if (!over) {
      view->setPositionOfTrain(true, false);
      view->updateTrainCars(train.get());
      view->applyTrainOnStationLoadSettings();
    } else if (!visiting) {
      view->signalTrainArrival();
    }
  }
  if (isNextOrdersPopUpOpened()) {
    if (TKTrainNextOrdersPopUp* popUp = getNextTrainOrdersPopUp()) popUp->initView();
  } else if (isOrdersPopUpOpened()) {
    if (TKTrainOrdersPopUp* popUp = getTrainOrdersPopUpIfAvailable()) popUp->populateOrdersView();
  }
}

// The farm shown may have changed since the timer was set, so the call goes to the game state's
// current manager, which need not be this one. existingGameState may return null, and then nothing
// happens.
void TKTrainOrdersManager::generateNewOrdersAfterServerCall(float) {
  if (engine::Scheduler* timers = engine::Scheduler::existingInstance())
    timers->unscheduleSelector(ENGINE_SCHEDULE_SEL(TKTrainOrdersManager::generateNewOrdersAfterServerCall), this);
  TKGameState* state = TKGameState::existingGameState();
  if (TKTrainOrdersManager* shown = state ? state->getTrainOrdersManager() : nullptr) shown->loadUITrain();
}

void TKTrainOrdersManager::showLevelUpIfRequired() {
  if (!onOwnFarm()) return;
  TKGameState* state = TKGameState::sharedGameState();
  const int before = state->getUserLevelBeforeVisitNeighbour();
  const int level = playerLevel();
  // With level 7 stored before the visit and 9 now, the HUD is told of the rise from 7 to 9.
  if (before > 0 && before < level) {
    TKMainController* controller = TKMainController::getMainController();
    if (TKControlLayer* hud = controller ? controller->getControlLayer() : nullptr) hud->levelUp(level, before);
    if (TKOperation* dragged = controller ? controller->getCurrentOperation() : nullptr) dragged->hideOperationSprite();
  }
  // Both values are cleared even when no level was gained, so the popup shows once per visit.
  // loadUITrain reads the stored level too and holds the train back until it is cleared here.
  state->setUserGainXpsOnNeighbour(0);
  state->setUserLevelBeforeVisitNeighbour(0);
}

void TKTrainOrdersManager::showTrainOrders(GridPoint cell) {
  if (onBotFarm()) return;
  TKGameState* state = TKGameState::sharedGameState();
  const int unlock = getTrainUnlockLevel();
  if (onOwnFarm() && playerLevel() < unlock) {
    TKMainController* controller = TKMainController::getMainController();
    if (!controller) return;
    const engine::Point at = Settings::getPositionAt(controller->getBackgroundTMXLayer(), cell);
    controller->addBubbleLabel(TKUtil::localisedText("UNLOCK_AT_LEVEL") + " " + std::to_string(unlock), at, 0,
                               kBubbleRise, false, engine::Color3B(255, 255, 255), false);
    return;
  }
  if (!isDisplayRequiredOnNeighbour(true) || !m_train) return;
  TKPopUpManager* popUps = state->getPopUpManager();
  if (TKUtil::serverTime() < m_train->getTrainArrivedAt()) {
    if (!onOwnFarm() || !popUps || !popUps->canAdd() || isNextOrdersPopUpOpened()) return;
    if (TKTrainNextOrdersPopUp* popUp = TKTrainNextOrdersPopUp::getInstance()) popUps->addAndShowPopUp(popUp);
    return;
  }
  if (popUps && popUps->canAdd() && !isOrdersPopUpOpened()) {
    if (TKTrainOrdersPopUp* popUp = TKTrainOrdersPopUp::getInstance()) {
      popUps->addAndShowPopUp(popUp);
      popUp->populateOrdersView();
    }
  }
  if (!TKTutorialManager::stepDone(kTutorialStepTrainOrdersIntro)) {
    if (TKTutorialManager* tutorial = TKTutorialManager::current()) tutorial->playTutorial(kTutorialStepTrainOrdersIntro);
  }
}

void TKTrainOrdersManager::playTutorial() {
  TKTutorialManager* tutorial = TKTutorialManager::current();
  if (!tutorial || tutorial->isDone(kTutorialStepTrainIntro)) return;
  TKMainController* controller = TKMainController::getMainController();
  TKControlLayer* hud = controller ? controller->getControlLayer() : nullptr;
  TKPopUpManager* popUps = TKGameState::sharedGameState()->getPopUpManager();
  for (int tag : {kPopUpTagNotEnoughCurrency, kPopUpTagResourceNeeded, kPopUpTagOrders}) {
    if (hud && popUps && hud->getChildByTag(tag) && popUps->shouldRemovePopUp() && popUps->canRemoveCurrentPopUp())
      popUps->removeCurrentPopUp();
  }
  // The step is marked before the train starts, so a repeated call returns at the check above
  // instead of restarting the intro.
  tutorial->setDone(kTutorialStepTrainIntro);
  trainTutorialIntroStepDone();
}

// A view made at the intro stop while the train was locked is reused here, so the flags passed
// matter only if there is none.
void TKTrainOrdersManager::trainTutorialIntroStepDone() {
  TKUITrain* view = makeTrainView(false, false);
  m_tutorialMoving = true;
  view->applyTutorialStartSettings();
}

void TKTrainOrdersManager::resetTrainUI() {
  if (!m_trainView) return;
  m_trainView->flushAll();
  m_trainView->removeFromParentAndCleanup(true);
  // The reference must go as well: makeTrainView returns any view it still holds without adding it
  // to a layer, so a rebuilt farm would show no train.
  m_trainView = engine::RefPtr<TKUITrain>();
}

// The station has first claim on the tap. The train view gets it otherwise, but its answer is not
// passed on, so the caller still treats the tap as free.
bool TKTrainOrdersManager::handleSpecialObjsSingleTouchEvent(GridPoint point, const engine::Point& touch) {
  HelloWorld* layer = mainLayer();
  auto* station = layer ? dynamic_cast<TKTrainStation*>(layer->getChildByTag(TKTrainStation::kStationTag)) : nullptr;
  if (station && station->handleSingleTouchEvent(point, touch)) return true;
  if (m_trainView) m_trainView->handleSingleTouchEvent(point, touch);
  return false;
}

// The query also updates state: the first call that finds the train standing ends the intro drive,
// and the answer stays false until the intro starts again.
bool TKTrainOrdersManager::isTrainMovingDuringTutorial() {
  if (m_tutorialMoving && !m_trainMoving) m_tutorialMoving = false;
  return m_tutorialMoving;
}

// ---- requested orders ----

KWArray* TKTrainOrdersManager::getHelpRequiredOrdersR() const {
  // The array is created at the first match, so null rather than an empty list means no requests.
  // The caller owns the result.
  KWArray* ids = nullptr;
  for (TKTrainOrderModel* order : allOrders()) {
    if (order->getOrderState() != kTrainOrderStateHelpRequested) continue;
    if (!ids) ids = new KWArray();
    ids->addValue(KWMakeRef<KWString>(order->getOrderId()).get());
  }
  return ids;
}

int TKTrainOrdersManager::getCurrentlyRequestedOrderCount() const {
  int requested = 0;
  for (TKTrainOrderModel* order : allOrders())
    if (order->getOrderState() == kTrainOrderStateHelpRequested) ++requested;
  return requested;
}

bool TKTrainOrdersManager::isDisplayRequiredOnNeighbour(bool force) const {
  TKGameState* state = TKGameState::sharedGameState();
  const bool visiting = state->getGameMode() != kGameModeOwnFarm;
  if (!visiting && !m_orders && !force) return false;
  if (!m_train) return false;
  const int64_t now = TKUtil::serverTime();
  const int64_t arrival = m_train->getTrainArrivedAt();
  if (visiting && getTrainOnStationInterval() < now - arrival) return false;
  if (visiting) {
    TKTrainOrdersManager* shown = state->getTrainOrdersManager();
    if (!shown || shown->getCurrentlyRequestedOrderCount() == 0) return false;
  }
  if (arrival <= now) return true;
  return !visiting;
}

bool TKTrainOrdersManager::sendCancelAllhelpRequestToServer(bool, int sessionNum, bool setExpired, bool regenerate,
                                                             KWArray* orderIds) {
  KWRef<KWArray> ids = KWRef<KWArray>::adopt(orderIds);
  if (regenerate) {
    int64_t delay = 0;
    if (m_train) {
      const int64_t now = TKUtil::serverTime();
      const int64_t arrival = m_train->getTrainArrivedAt();
      const int64_t station = getTrainOnStationInterval();
      if (station < now - arrival) {
        delay = getTrainArrivalInterval() + station + arrival - now;
        if (delay < 0 || !m_train->isTrainPointsSet()) delay = 0;
      }
    }
    TKGameState* state = TKGameState::sharedGameState();
    state->stopPosting();
    generateNewTrainOrders(TKUtil::clampToInt32(delay), false, false);
    state->resumePosting();
  }
  if (!ids) {
    m_moveType = kTrainMoveTypeSettled;
    return false;
  }
  if (setExpired) updateOrdersSetExpired(true);
  getTrainOrdersHelpManager(true);
  // A withdrawal that builds no request has no reply to wait for.
  if (!m_helpManager->cancelAllHelpsOnOrders(ids.get(), sessionNum)) {
    m_moveType = kTrainMoveTypeSettled;
    return false;
  }
  return true;
}
