// TKPopUpManager: popups go onto the HUD at z-order 4; the stack and the queue hold references.
#include "TKPopUpManager.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "TKBasePopUp.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameRestartManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Main/TKMainController.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "TKPopUpContainer.h"

namespace {

// Runs two separate ways of showing popups on the HUD: a stack, where popups lie over each other,
// and a start-up queue that lets one through at a time. Stacked popups are unlinked first and then
// told to remove themselves; the showing start-up popup has already left its queue and is tracked
// by a pointer and a flag. removeStartUpPopUp starts the next queued one, while addStartUpPopUp
// only queues, so the first needs a call to showStartUpPopUpIfAvailable.
void hideAttributeWindow() {
  if (TKMainController* controller = TKMainController::getMainController()) controller->hideAttributeWindow();
}

// Calls removePopUp with a reference held, since it takes the popup off the HUD.
void removeHeld(TKBasePopUp* popUp) {
  if (!popUp) return;
  popUp->retain();
  popUp->removePopUp();
  popUp->release();
}

}  // namespace

TKPopUpManager::TKPopUpManager()
    : popUpStack(engine::RefPtr<TKPopUpContainer>::adopt(new TKPopUpContainer())),
      startUpQueue(engine::RefPtr<TKPopUpContainer>::adopt(new TKPopUpContainer())) {}

TKPopUpManager::~TKPopUpManager() {
  startUpPopUpCount = 0;
}

bool TKPopUpManager::isBusy() const { return popUpStack->getCount() > 0 || startUpPopUpCount > 0; }

unsigned TKPopUpManager::getStackedPopUpCount() const { return popUpStack->getCount(); }

void TKPopUpManager::addAndShowPopUp(TKBasePopUp* popUp) {
  if (!popUp) return;
  TKControlLayer::sharedControlLayer()->addChild(popUp, kZOrderPopUp);
  popUpStack->push(popUp);
  hideAttributeWindow();
}

// The popup is off the stack before its removePopUp runs, so code called from there already sees
// the one below as current.
void TKPopUpManager::removeCurrentPopUp() { removeHeld(popUpStack->pop()); }

// With A on top of B and C, this removes B and leaves A over C.
void TKPopUpManager::removeNextPopUp() {
  if (popUpStack->getCount() < 2) return;
  removeHeld(popUpStack->popNextNode());
}

void TKPopUpManager::removeShownPopUp(TKBasePopUp* popUp) { removeHeld(popUpStack->popPopUp(popUp)); }

// The count is read afresh each round, so a popup stacked during a removePopUp call goes too.
void TKPopUpManager::removeAllPopUps() {
  while (popUpStack->getCount() > 0) removeHeld(popUpStack->pop());
}

bool TKPopUpManager::shouldRemovePopUp() const { return popUpStack->getCount() > 0; }

TKBasePopUp* TKPopUpManager::getCurrentPopUp() const { return popUpStack->getHead(); }

bool TKPopUpManager::canRemoveCurrentPopUp() const {
  TKBasePopUp* top = popUpStack->getHead();
  return top && top->canBeRemoved();
}

void TKPopUpManager::addStartUpPopUp(TKBasePopUp* popUp, kStartUpPopPriority priority) {
  if (!popUp) return;
  // Counted from queueing until removal, not until showing: two queued popups give 2, which stays
  // 2 while the first shows and falls to 1 when it is removed.
  ++startUpPopUpCount;
  startUpQueue->enQueueObject(popUp, priority);
}

void TKPopUpManager::showStartUpPopUpIfAvailable() {
  // One at a time: the next one follows when the showing one is removed.
  if (isStartUpPopUpShowing || startUpQueue->getCount() == 0) return;
  isStartUpPopUpShowing = true;
  currentStartUpPopUp = startUpQueue->deQueueObjectR();
  TKControlLayer::sharedControlLayer()->addChild(currentStartUpPopUp, kZOrderPopUp);
  // Balances the reference from deQueueObjectR, and must follow addChild, since until then that
  // may be the only one.
  currentStartUpPopUp->release();
  hideAttributeWindow();
}

void TKPopUpManager::removeStartUpPopUp() {
  if (!isStartUpPopUpShowing || !currentStartUpPopUp) return;
  removeHeld(currentStartUpPopUp);
  currentStartUpPopUp = nullptr;
  --startUpPopUpCount;
  // Must be cleared before the call below, which returns at once while the flag is set.
  isStartUpPopUpShowing = false;
  showStartUpPopUpIfAvailable();
}

bool TKPopUpManager::shouldRemoveStartUpPopUp() const { return startUpPopUpCount > 0 && isStartUpPopUpShowing; }

bool TKPopUpManager::canRemoveCurrentStartUpPopUp() const {
  return currentStartUpPopUp && currentStartUpPopUp->canBeRemoved();
}

void TKPopUpManager::showAdsPopUp() {
  KWLog::log("\n LOG: TKPopUpManager :  showAdsPopUp 1");
  // The showing popup still counts until removeStartUpPopUp lowers the number, so 1 lets the
  // advertisement checks go on and 2 means another popup is waiting.
  if (startUpPopUpCount > 1) return;
  KWLog::log("\n LOG: TKPopUpManager :  showAdsPopUp 2");
  TKGameState* state = TKGameState::existingGameState();
  TKUser* user = state ? state->getUser() : nullptr;
  // Without a game state or a user the checks run as for a non-paying player at level 0.
  const bool paying = user && user->getIsPayingUser();
  const int level = user ? user->getLevel() : 0;
  VGGameConfig* build = VGGameConfig::sharedInstance();
  TKGameConstants* constants = TKGameConstants::sharedGameConstants();
  // Each allowance check counts a showing when it says yes, so ChartBoost is asked only when
  // nGage does not show.
  if (build->isNGageIntegrated() && constants->canShowGagePopup(paying, level)) {
    TKGameRestartManager::getSharedInstance()->gameShouldNotRestartOnResume();
    TKAnalyticsManager::sharedTKAnalyticsManager()->shownGageAnaliticsPopup();
    return;
  }
  KWLog::log("\n LOG: TKPopUpManager :  showAdsPopUp 3");
  if (build->isChartBoostIntegrated() && constants->canShowChartBoostPopup(paying, level)) {
    KWLog::log("\n LOG: TKPopUpManager :  showAdsPopUp 4");
    TKGameRestartManager::getSharedInstance()->gameShouldNotRestartOnResume();
    TKAnalyticsManager::sharedTKAnalyticsManager()->showChartBoostInterstitial();
  }
}
