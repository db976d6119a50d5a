// TKGameRestartManager: the restart counter and its user default.
#include "TKGameRestartManager.h"

#include "KWLog.h"
#include "KWSharedSlot.h"
#include "KWUserDefaults.h"

namespace {
KWSharedSlot<TKGameRestartManager> sShared;
constexpr const char* kGameLoadedKey = "gameloaded";
}  // namespace

TKGameRestartManager* TKGameRestartManager::getSharedInstance() {
  return sShared.get([] { return new TKGameRestartManager(); });
}

void TKGameRestartManager::purgeSharedInstance() { sShared.purge(); }

void TKGameRestartManager::resetGameRestartCounter() {
  m_restartCounter = -1;
  storeCounter();
  KWLog::log("\n LOG: TKGameRestartManager::resetGameRestartCounter %d", m_restartCounter);
}

int TKGameRestartManager::getIsGameRestartable() const {
  return KWUserDefaults::sharedInstance()->getIntForKey(kGameLoadedKey, m_restartCounter);
}

void TKGameRestartManager::gameShouldNotRestartOnResume() {
  m_restartCounter = getIsGameRestartable() - 1;
  storeCounter();
  KWLog::log("\n LOG: TKGameRestartManager::gameShouldNotRestartOnResume %d", m_restartCounter);
}

void TKGameRestartManager::storeCounter() {
  KWUserDefaults* defaults = KWUserDefaults::sharedInstance();
  defaults->setKeyValue(kGameLoadedKey, m_restartCounter);
  defaults->persist();
}
