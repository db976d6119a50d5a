// TKInAppOverlay: the shared overlay.
#include "TKInAppOverlay.h"

#include "KWArray.h"
#include "KWLog.h"
#include "KWRef.h"
#include "KWSharedSlot.h"
#include "KWString.h"

namespace {
KWSharedSlot<TKInAppOverlay> sShared;
}  // namespace

TKInAppOverlay* TKInAppOverlay::sharedInstance() {
  return sShared.get([] { return new TKInAppOverlay(); });
}

void TKInAppOverlay::purgeSharedInstance() { sShared.purge(); }

void TKInAppOverlay::populateInAppItems() {
  ++m_populateCount;
  KWLog::log("\n LOG: TKInAppOverlay::populateInAppItems");
}

void TKInAppOverlay::consumeAllPendingPurchases() {
  ++m_consumeCount;
  KWLog::log("\n LOG: TKInAppOverlay::consumeAllPendingPurchases");
}

KWArray* TKInAppOverlay::getAuthenticatedTransactionIdsArrayR() const {
  KWArray* ids = new KWArray();
  for (const std::string& id : m_authenticatedIds) ids->addValue(KWRef<KWString>::adopt(new KWString(id)).get());
  return ids;
}
