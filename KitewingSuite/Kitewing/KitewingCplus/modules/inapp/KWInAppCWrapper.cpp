// KWInAppCWrapper: request routing by the partner switch, and results turned into transactions.
#include "KWInAppCWrapper.h"

#include "KWAndroidInAppStruct.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWAppHooks.h"
#include "KWInAppCTransaction.h"
#include "KWInAppCWrapperDelegate.h"
#include "KWInAppJni.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWSharedSlot.h"

namespace {
// Sends purchase requests to the partner hooks or to the Java bridge functions, and passes results
// on to the current delegate. The switch is asked again on each routed request, so no choice is
// stored. The one piece of state is delegate_, set by a buy or consume request and cleared by
// removeDelegate. Results that carry a record go through deliver, which wraps them in a new
// transaction; the others call the delegate directly. With no delegate set, a result is dropped.
bool partnerPurchases() {
  const KWAppHooks& hooks = KWAppHooks::shared();
  return hooks.partnerPurchases && hooks.partnerPurchases();
}
}  // namespace

namespace {
KWSharedSlot<KWInAppCWrapper> sShared;
}  // namespace

KWInAppCWrapper* KWInAppCWrapper::sharedInstance() {
  return sShared.get([] { return new KWInAppCWrapper(); });
}

void KWInAppCWrapper::purgeSharedInstance() { sShared.purge(); }

// Goes to the Java class whichever way the partner switch stands.
void KWInAppCWrapper::configureProducts(KWArray* productIds) { configureInAppProducts(productIds); }

void KWInAppCWrapper::loadProducts(KWInAppCWrapperDelegate*) {}

// The delegate is stored before the request starts, so a result that comes back at once already
// finds its receiver. It replaces the previous delegate, which then hears no further results.
void KWInAppCWrapper::buyProductWithIdentifier(const std::string& productId, KWInAppCWrapperDelegate* delegate) {
  KWLog::log("\n DEBUG: KWInAppCWrapper::buyProductWithIdentifier");
  delegate_ = delegate;
  if (partnerPurchases()) {
    // With the switch on and no hook installed, the request ends here; it does not fall back to
    // the Java class.
    if (const auto& buy = KWAppHooks::shared().partnerBuy) buy(productId);
  } else {
    buyProduct(productId);
  }
}

// Leaves delegate_ alone, so results still go to the delegate of the last buy or consume request.
void KWInAppCWrapper::finishProductBuy() {
  KWLog::log("\n DEBUG: KWInAppCWrapper::finishProductBuy");
  if (partnerPurchases()) {
    if (const auto& remove = KWAppHooks::shared().partnerRemovePending) remove();
  } else {
    removePending();
  }
}

void KWInAppCWrapper::consumePendingItems(KWInAppCWrapperDelegate* delegate) {
  KWLog::log("\n DEBUG: KWInAppCWrapper::consumePendingItems");
  delegate_ = delegate;
  if (partnerPurchases()) {
    if (const auto& consume = KWAppHooks::shared().partnerConsumePending) consume();
  } else {
    consumePendingPurchases();
  }
}

// Does not consult the partner switch and takes no delegate: whatever this triggers is reported to
// the one already set.
void KWInAppCWrapper::checkAndAwardNextPendingTransaction() {
  KWLog::log("\n DEBUG: KWInAppCWrapper::checkAndAwardNextPendingTransaction");
  checkAndAwardNextPendingTransactionJNI();
}

std::string KWInAppCWrapper::getAnyPendingTransaction(KWInAppCWrapperDelegate*) {
  const std::string previous = isBuyAnyPending();
  KWLog::log("\n DEBUG: KWInAppWrapper::getAnyPendingTransaction prevBuy is %s", previous.c_str());
  // The check point is asked for only when a product id is pending, which spares the second Java
  // call. An id without its check point is reported as nothing pending.
  if (previous.empty() || !isCheckPoint()) return std::string();
  KWLog::log("\n DEBUG: KWInAppWrapper::getAnyPendingTransaction prevBuy is %s with check point", previous.c_str());
  return previous;
}

std::string KWInAppCWrapper::getPendingReceiptData() const { return std::string(); }
std::string KWInAppCWrapper::getPendingTransactionId() const { return std::string(); }

void KWInAppCWrapper::removeDelegate(KWInAppCWrapperDelegate* delegate) {
  // The comparison matters when delegates overlap: if B has replaced A, the later destruction of A
  // must not disconnect B.
  if (delegate_ == delegate) delegate_ = nullptr;
}

void KWInAppCWrapper::deliver(KWAndroidInAppStruct* record,
                              void (KWInAppCWrapperDelegate::*operation)(KWInAppCTransaction*)) {
  // Tested before the transaction is created, because a transaction without a receiver would have
  // no owner to release it.
  if (delegate_ == nullptr || record == nullptr) return;
  (delegate_->*operation)(new KWInAppCTransaction(*record));
}

void KWInAppCWrapper::didLoadProductsSuccessfully() {
  if (delegate_ != nullptr) delegate_->productsLoadedSuccessfully();
}

void KWInAppCWrapper::didLoadProductsFailed() {
  if (delegate_ != nullptr) delegate_->failedToLoadProducts();
}

void KWInAppCWrapper::didPurchaseProductSuccessfully(KWAndroidInAppStruct* record) {
  deliver(record, &KWInAppCWrapperDelegate::productPurchasedSuccessfully);
}

void KWInAppCWrapper::didPurchaseProductFailed(KWAndroidInAppStruct* record) {
  deliver(record, &KWInAppCWrapperDelegate::failedToPurchaseProduct);
}

void KWInAppCWrapper::didConsumeProductSuccessfully(KWAndroidInAppStruct* record) {
  deliver(record, &KWInAppCWrapperDelegate::productConsumedSuccessfully);
}

void KWInAppCWrapper::didConsumeProductFailed(KWAndroidInAppStruct* record) {
  deliver(record, &KWInAppCWrapperDelegate::failedToConsumeProduct);
}

// Carries a bare count, so no transaction is made and the delegate has nothing to release.
void KWInAppCWrapper::didAddCoins(int32_t count) {
  if (delegate_ != nullptr) delegate_->onAddCoins(count);
}

void KWInAppCWrapper::didAddGems(int32_t count) {
  if (delegate_ != nullptr) delegate_->onAddGems(count);
}

void KWInAppCWrapper::didAwardCurrency(KWAndroidInAppStruct* record) {
  deliver(record, &KWInAppCWrapperDelegate::awardCurrency);
}

void KWInAppCWrapper::didAwardFreeCurrency(KWAndroidInAppStruct* record) {
  deliver(record, &KWInAppCWrapperDelegate::awardFreeCurrency);
}

void KWInAppCWrapper::inAppShowProgress() {
  if (delegate_ != nullptr) delegate_->inAppShowProgress();
}

void KWInAppCWrapper::inAppHideProgress() {
  if (delegate_ != nullptr) delegate_->inAppHideProgress();
}

void KWInAppCWrapper::inappStartCalled() {
  if (delegate_ != nullptr) delegate_->inAppFlowStarted();
}

void KWInAppCWrapper::inappEndCalled() {
  if (delegate_ != nullptr) delegate_->inAppFlowEnded();
}
