// TKBarnManager: the shared barn.
#include "TKBarnManager.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWSharedSlot.h"
#include "Classes/GameState/TKFarm.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/GameState/TKGameState.h"

namespace {
// The slot builds the barn on first access and hands out the same one afterwards. The barn keeps
// no farm pointer: each request for its records looks up the current farm again.
KWSharedSlot<TKBarnManager> sShared;
}  // namespace

TKBarnManager* TKBarnManager::sharedBarnManager() {
  return sShared.get([] { return new TKBarnManager(); });
}

void TKBarnManager::purgeSharedInstance() { sShared.purge(); }

TKBarnManager::TKBarnManager() { KWLog::log("\n LOG: TKBarnManager Constructor"); }

TKBarnManager::~TKBarnManager() {
  KWLog::log("\n LOG: TKBarnManager Destructor");
  sShared.forget(this);
}

KWArray* TKBarnManager::getStorageObjects() {
  TKFarmManager* farms = TKGameState::sharedGameState()->getOwnFarmManager();
  TKFarm* farm = farms ? farms->getCurrentFarm() : nullptr;
  // Without a farm manager or a current farm the answer is null, not an empty array.
  return farm ? farm->getBarns() : nullptr;
}
