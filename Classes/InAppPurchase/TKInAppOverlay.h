// TKInAppOverlay: the purchase overlay between the game and the store. Here so far: the rebuild
// of its store mapping after a language change, counted; not built yet: the mapping itself, the
// purchase flow and its network alert.
#pragma once

#include "engine/Ref.h"

class TKInAppOverlay : public engine::Ref {
 public:
  static TKInAppOverlay* sharedInstance();
  static void purgeSharedInstance();

  // Rebuilds the mapping of store bundle identifiers to the in-app catalogue items.
  void populateInAppItems();
  int getPopulateCount() const { return m_populateCount; }

 private:
  TKInAppOverlay() = default;

  int m_populateCount = 0;
};
