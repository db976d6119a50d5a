// TKStorageManager: the silo, a shared storage built on first use; releasing its last reference destroys it
// and clears the shared instance, so the next access builds a fresh one.
// Not built yet: what the silo adds to the storage base (its building, capacity and upgrades).
#pragma once

#include "KWSharedSlot.h"
#include "TKStorageBaseManager.h"

class TKStorageManager : public TKStorageBaseManager {
 public:
  static TKStorageManager* sharedStorageManager();
  // Drops the shared instance (see TKSingletons).
  static void purgeSharedInstance();

 private:
  friend class KWSharedSlot<TKStorageManager>;
  TKStorageManager() = default;
  ~TKStorageManager() override;
};
