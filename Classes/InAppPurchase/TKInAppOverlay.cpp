// TKInAppOverlay: the shared overlay.
#include "TKInAppOverlay.h"

#include "KWLog.h"
#include "KWSharedSlot.h"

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
