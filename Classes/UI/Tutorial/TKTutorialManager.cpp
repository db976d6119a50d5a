// TKTutorialManager: the done bits.
#include "TKTutorialManager.h"

#include <cstdint>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Main/TKMainController.h"

namespace {
int32_t bitOf(int index) { return static_cast<int32_t>(static_cast<uint32_t>(1) << index); }
}  // namespace

TKTutorialManager* TKTutorialManager::current() { return TKGameState::sharedGameState()->getTutorialManager(); }

bool TKTutorialManager::stepDone(int step) {
  TKTutorialManager* manager = current();
  return manager && manager->isDone(step);
}

bool TKTutorialManager::guidedTutorialRunning() {
  TKTutorialManager* manager = current();
  return manager && manager->isTutorialActive();
}

bool TKTutorialManager::isDone(int step) const {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  if (!user) return false;
  if (step >= 0 && step <= 31) return (static_cast<uint32_t>(user->getTutorialFlag()) >> step) & 1u;
  if (step >= 33 && step <= 63) return (static_cast<uint32_t>(user->getTutorialFlag2()) >> (step - 32)) & 1u;
  return false;
}

void TKTutorialManager::embedTutorialBit(int step) {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  if (!user) return;
  if (step >= 0 && step <= 31) user->updateTutorialFlag(user->getTutorialFlag() | bitOf(step));
  if (step >= 33 && step <= 63) user->updateTutorialFlag2(user->getTutorialFlag2() | bitOf(step - 32));
  user->updateTutorialCounter(0);
  // The daily bonus is offered from this step on; its first chance is right away.
  if (step == kTutorialStepDailyLoginNote && TKGameState::sharedGameState()->getGameMode() != kGameModeVisitingNeighbour) {
    if (TKMainController* controller = TKMainController::getMainController()) controller->checkToAddDailyLoginRaccon();
  }
}

void TKTutorialManager::playTutorial(int step) { KWLog::log("\n LOG: TKTutorialManager::playTutorial %d", step); }

void TKTutorialManager::updateArrowPosition(int container, const engine::Point& point, int animation) {
  KWLog::log("\n LOG: TKTutorialManager::updateArrowPosition %d (%.1f, %.1f) %d", container, point.x, point.y,
             animation);
}
