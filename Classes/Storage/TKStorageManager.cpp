// TKStorageManager: the shared silo.
#include "TKStorageManager.h"

#include "KWSharedSlot.h"

namespace {
KWSharedSlot<TKStorageManager> sShared;
}  // namespace

TKStorageManager* TKStorageManager::sharedStorageManager() {
  return sShared.get([] { return new TKStorageManager(); });
}

void TKStorageManager::purgeSharedInstance() { sShared.purge(); }

TKStorageManager::~TKStorageManager() { sShared.forget(this); }
