// TKPopUpManager: popups go onto the HUD at z-order 4; the stack and the queue hold references.
#include "TKPopUpManager.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "TKBasePopUp.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/Main/TKMainController.h"
#include "TKPopUpContainer.h"

namespace {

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

TKPopUpManager::TKPopUpManager() : popUpStack(new TKPopUpContainer()), startUpQueue(new TKPopUpContainer()) {}

TKPopUpManager::~TKPopUpManager() {
  popUpStack->release();
  startUpQueue->release();
  startUpPopUpCount = 0;
}

bool TKPopUpManager::isBusy() const { return popUpStack->getCount() > 0 || startUpPopUpCount > 0; }

unsigned TKPopUpManager::getStackedPopUpCount() const { return popUpStack->getCount(); }

void TKPopUpManager::addAndShowPopUp(TKBasePopUp* popUp) {
  if (!popUp) return;
  TKControlLayer::sharedControlLayer()->addChild(popUp, kPopUpZOrder);
  popUpStack->push(popUp);
  hideAttributeWindow();
}

void TKPopUpManager::removeCurrentPopUp() { removeHeld(popUpStack->pop()); }

void TKPopUpManager::removeNextPopUp() {
  if (popUpStack->getCount() < 2) return;
  removeHeld(popUpStack->popNextNode());
}

void TKPopUpManager::removeAllPopUps() {
  while (popUpStack->getCount() > 0) removeHeld(popUpStack->pop());
}

bool TKPopUpManager::shouldRemovePopUp() const { return popUpStack->getCount() > 0; }

bool TKPopUpManager::canRemoveCurrentPopUp() const {
  TKBasePopUp* top = popUpStack->getHead();
  return top && top->canBeRemoved();
}

void TKPopUpManager::addStartUpPopUp(TKBasePopUp* popUp, kStartUpPopPriority priority) {
  if (!popUp) return;
  ++startUpPopUpCount;
  startUpQueue->enQueueObject(popUp, priority);
}

void TKPopUpManager::showStartUpPopUpIfAvailable() {
  // One at a time: the next one follows when the showing one is removed.
  if (isStartUpPopUpShowing || startUpQueue->getCount() == 0) return;
  isStartUpPopUpShowing = true;
  currentStartUpPopUp = startUpQueue->deQueueObjectR();
  TKControlLayer::sharedControlLayer()->addChild(currentStartUpPopUp, kPopUpZOrder);
  currentStartUpPopUp->release();
  hideAttributeWindow();
}

void TKPopUpManager::removeStartUpPopUp() {
  if (!isStartUpPopUpShowing || !currentStartUpPopUp) return;
  removeHeld(currentStartUpPopUp);
  currentStartUpPopUp = nullptr;
  --startUpPopUpCount;
  isStartUpPopUpShowing = false;
  showStartUpPopUpIfAvailable();
}

bool TKPopUpManager::shouldRemoveStartUpPopUp() const { return startUpPopUpCount > 0 && isStartUpPopUpShowing; }

bool TKPopUpManager::canRemoveCurrentStartUpPopUp() const {
  return currentStartUpPopUp && currentStartUpPopUp->canBeRemoved();
}

void TKPopUpManager::showAdsPopUp() {
  KWLog::log("\n LOG: TKPopUpManager :  showAdsPopUp 1");
  if (startUpPopUpCount > 1) return;
  KWLog::log("\n LOG: TKPopUpManager :  showAdsPopUp 2");
  // The nGage and ChartBoost interstitials need their daily allowances from the game constants;
  // until those exist no interstitial is asked for.
  KWLog::log("\n LOG: TKPopUpManager :  showAdsPopUp 3");
}
