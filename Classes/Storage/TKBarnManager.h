// TKBarnManager: the barn, a shared storage built on first use; releasing its last reference destroys it
// and clears the shared instance, so the next access builds a fresh one.
// Not built yet: what the barn adds to the storage base (its building, capacity and upgrades).
#pragma once

#include "KWSharedSlot.h"
#include "TKStorageBaseManager.h"

class TKBarnManager : public TKStorageBaseManager {
 public:
  static TKBarnManager* sharedBarnManager();
  // Drops the shared instance (see TKSingletons).
  static void purgeSharedInstance();

 private:
  friend class KWSharedSlot<TKBarnManager>;
  TKBarnManager() = default;
  ~TKBarnManager() override;
};
