// TKLevelController: booking experience.
#include "TKLevelController.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "Classes/GameState/TKGameState.h"
#include "TKLevelManager.h"
#include "Classes/GameState/TKUser.h"

namespace {
TKLevelController* s_instance = nullptr;
}  // namespace

TKLevelController* TKLevelController::sharedTKLevelController() {
  if (!s_instance) s_instance = new TKLevelController();
  return s_instance;
}

TKLevelController::TKLevelController() {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  if (user) m_fromUserLevel = user->getLevel();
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

int TKLevelController::flagIndex(int tab) {
  if (tab == 3) return 2;
  return tab >= 1 && tab <= 6 ? tab - 1 : -1;
}

bool TKLevelController::toShowCountForTab(int tab) const {
  const int index = flagIndex(tab);
  return index >= 0 && m_showCount[index];
}

void TKLevelController::setShowCountForTab(int tab, bool show) {
  const int index = flagIndex(tab);
  if (index >= 0) m_showCount[index] = show;
}

std::string TKLevelController::getStringKeyForTab(int tab) {
  switch (tab) {
    case 1: return "decoration";
    case 2:
    case 3: return "container";
    case 4: return "animal";
    case 5: return "tree";
    case 6: return "maker";
    default: return "";
  }
}

void TKLevelController::resetBubbleCountForTab(int tab) {
  const std::string name = getStringKeyForTab(tab);
  if (m_newItemCounts && !name.empty()) m_newItemCounts->deleteValueForKey(name);
  setShowCountForTab(tab, false);
  for (bool shown : m_showCount) {
    if (shown) return;
  }
  m_shopTabCounts.reset();
}

KWMap* TKLevelController::getShopTabCounts() {
  if (!m_shopTabCounts) m_shopTabCounts = KWMakeRef<KWMap>();
  return m_shopTabCounts.get();
}

KWMap* TKLevelController::getNewItemCounts() {
  if (!m_newItemCounts) m_newItemCounts = KWMakeRef<KWMap>();
  return m_newItemCounts.get();
}
