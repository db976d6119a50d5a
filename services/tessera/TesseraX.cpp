// TesseraX: the purchase and membership calls, each one static Java call of the partner bridge.
#include "TesseraX.h"

#include "TesseraBridge.h"

TesseraX* TesseraX::sharedInstance() {
  static TesseraX* instance = new TesseraX();
  return instance;
}

void TesseraX::buyProduct(const std::string& productId) { tesseraBuyProduct(productId); }

void TesseraX::removePending() { tesseraRemovePending(); }

void TesseraX::consumePendingItem() { tesseraConsumePendingPurchases(); }

void TesseraX::initializeTesseraMembership(const std::string& inviteCode, bool flag) {
  initializeTesseraMembershipJNI(inviteCode, flag);
}
