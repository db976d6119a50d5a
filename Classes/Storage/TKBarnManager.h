// TKBarnManager: the goods of the barn, a shared storage built on first use; releasing its last reference
// destroys it and clears the shared instance, so the next access builds a fresh one.
#pragma once

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWSharedSlot.h"
#include "TKStorageBaseManager.h"

class TKBarnManager : public TKStorageBaseManager {
 public:
  static TKBarnManager* sharedBarnManager();
  // Drops the shared instance (see TKSingletons).
  static void purgeSharedInstance();

  // The barn records of the player's own current farm (lent), also while a neighbour is visited.
  KWArray* getStorageObjects() override;

 private:
  friend class KWSharedSlot<TKBarnManager>;
  TKBarnManager();
  ~TKBarnManager() override;
};
