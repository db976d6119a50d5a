// TesseraX: the purchase and membership calls, each one static Java call of the partner bridge.
#include "TesseraX.h"

#include "KWSharedSlot.h"
#include "TesseraBridge.h"

namespace {
KWSharedSlot<TesseraX> sShared;
}  // namespace

TesseraX* TesseraX::sharedInstance() {
  return sShared.get([] { return new TesseraX(); });
}

void TesseraX::purgeSharedInstance() { sShared.purge(); }

void TesseraX::buyProduct(const std::string& productId) { tesseraBuyProduct(productId); }

void TesseraX::removePending() { tesseraRemovePending(); }

void TesseraX::consumePendingItem() { tesseraConsumePendingPurchases(); }

void TesseraX::initializeTesseraMembership(const std::string& inviteCode, bool flag) {
  initializeTesseraMembershipJNI(inviteCode, flag);
}
