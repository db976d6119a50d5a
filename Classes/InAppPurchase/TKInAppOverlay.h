// TKInAppOverlay: the purchase overlay between the game and the store. Here so far: the rebuild
// of its store mapping after a language change and the consume of pending purchases, counted;
// not built yet: the mapping itself, the
// purchase flow and its network alert.
#pragma once

#include <string>
#include <vector>

#include "engine/Ref.h"

class KWArray;

class TKInAppOverlay : public engine::Ref {
 public:
  static TKInAppOverlay* sharedInstance();
  static void purgeSharedInstance();

  // Rebuilds the mapping of store bundle identifiers to the in-app catalogue items.
  void populateInAppItems();
  int getPopulateCount() const { return m_populateCount; }
  // Consumes and awards the purchases left pending; counted until the purchase flow exists.
  void consumeAllPendingPurchases();
  int getConsumeCount() const { return m_consumeCount; }
  // True when no purchase is being consumed (always, until the purchase flow exists).
  bool getPurchaseConsumeCycleCompleted() const { return true; }

  // The ids of completed purchase transactions not yet reported to the server, as a new array
  // of texts (the caller releases it). Not built yet: the purchase flow; ids are only added.
  KWArray* getAuthenticatedTransactionIdsArrayR() const;
  void addAuthenticatedTransactionId(const std::string& id) { m_authenticatedIds.push_back(id); }

 private:
  TKInAppOverlay() = default;

  int m_populateCount = 0;
  int m_consumeCount = 0;
  std::vector<std::string> m_authenticatedIds;
};
