// TKBarnManager: the shared barn.
#include "TKBarnManager.h"

#include "KWSharedSlot.h"

namespace {
KWSharedSlot<TKBarnManager> sShared;
}  // namespace

TKBarnManager* TKBarnManager::sharedBarnManager() {
  return sShared.get([] { return new TKBarnManager(); });
}

void TKBarnManager::purgeSharedInstance() { sShared.purge(); }

TKBarnManager::~TKBarnManager() { sShared.forget(this); }
