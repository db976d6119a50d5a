// TKLevelController: booking experience.
#include "TKLevelController.h"

#include "TKGameState.h"
#include "TKLevelManager.h"
#include "TKUser.h"

namespace {
TKLevelController* s_instance = nullptr;
}  // namespace

TKLevelController* TKLevelController::sharedTKLevelController() {
  if (!s_instance) s_instance = new TKLevelController();
  return s_instance;
}

void TKLevelController::purgeSharedInstance() {
  if (s_instance) s_instance->release();
  s_instance = nullptr;
}

void TKLevelController::updateUserExperience(int64_t gain) {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  if (!user || gain <= 0) return;
  TKLevelManager* levels = TKLevelManager::sharedTKLevelManager();
  int level = user->getLevel();
  int64_t xp = static_cast<int64_t>(user->getExperience()) + gain;
  int64_t required = levels->getRequiredXpsForLevel(level);
  // A level without a requirement never completes, so the loop always ends.
  while (required > 0 && xp >= required && levels->isLevelExist(level + 1)) {
    xp -= required;
    ++level;
    required = levels->getRequiredXpsForLevel(level);
  }
  user->setExperience(static_cast<uint64_t>(xp));
  if (level != user->getLevel()) user->setLevel(level);
}

void TKLevelController::updateExperienceLevel(int64_t gain, const engine::Point&) { updateUserExperience(gain); }
