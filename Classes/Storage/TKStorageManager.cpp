// TKStorageManager: the shared silo.
#include "TKStorageManager.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWSharedSlot.h"
#include "Classes/GameState/TKFarm.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/GameState/TKGameState.h"

namespace {
// Supplies the storage base with the silos of the player's current farm and manages the lifetime
// of the one shared instance, which the destructor withdraws from the slot.
KWSharedSlot<TKStorageManager> sShared;
}  // namespace

TKStorageManager* TKStorageManager::sharedStorageManager() {
  return sShared.get([] { return new TKStorageManager(); });
}

void TKStorageManager::purgeSharedInstance() { sShared.purge(); }

TKStorageManager::TKStorageManager() { KWLog::log("\n LOG: TKStorageManager Constructor"); }

TKStorageManager::~TKStorageManager() {
  KWLog::log("\n LOG: TKStorageManager Destructor");
  sShared.forget(this);
}

// The farm is looked up again on each call, so the answer follows a change of current farm. A
// missing farm manager or farm gives null.
KWArray* TKStorageManager::getStorageObjects() {
  TKFarmManager* farms = TKGameState::sharedGameState()->getOwnFarmManager();
  TKFarm* farm = farms ? farms->getCurrentFarm() : nullptr;
  return farm ? farm->getSilos() : nullptr;
}
