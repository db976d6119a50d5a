// KWInAppCWrapper: the purchase bridge. Requests go to the Java purchase class or, when the
// partner SDK is switched on in the build configuration, to the partner SDK; results come back
// through the exported callbacks as transactions for the one current delegate. The bridge keeps
// no purchase state: the Java side holds the pending purchase, the delegate the flow.
#pragma once

#include <cstdint>
#include <string>

#include "KWInAppCManagerDelegate.h"

class KWArray;
class KWInAppCTransaction;
class KWInAppCWrapperDelegate;

class KWInAppCWrapper : public KWInAppCManagerDelegate {
 public:
  // Made on first use.
  static KWInAppCWrapper* sharedInstance();
  // Drops the shared instance; the next call makes a fresh one (see TKSingletons).
  static void purgeSharedInstance();

  // ---- requests ----
  void configureProducts(KWArray* productIds);
  void loadProducts(KWInAppCWrapperDelegate* delegate);  // nothing; the delegate is not kept
  // These two make the delegate the current one (not retained).
  void buyProductWithIdentifier(const std::string& productId, KWInAppCWrapperDelegate* delegate);
  void consumePendingItems(KWInAppCWrapperDelegate* delegate);
  void finishProductBuy();
  void checkAndAwardNextPendingTransaction();
  // The pending product id when the Java side has one and it reached its check point, else "".
  std::string getAnyPendingTransaction(KWInAppCWrapperDelegate* delegate);
  std::string getPendingReceiptData() const;    // always ""
  std::string getPendingTransactionId() const;  // always ""

  // The delegate's destructor calls this: a destroyed delegate hears nothing more.
  void removeDelegate(KWInAppCWrapperDelegate* delegate);
  KWInAppCWrapperDelegate* getDelegate() const { return delegate_; }

  // ---- results, each forwarded to the current delegate (dropped when there is none) ----
  void didLoadProductsSuccessfully() override;
  void didLoadProductsFailed() override;
  void didPurchaseProductSuccessfully(KWAndroidInAppStruct* record) override;
  void didPurchaseProductFailed(KWAndroidInAppStruct* record) override;
  void didConsumeProductSuccessfully(KWAndroidInAppStruct* record);
  void didConsumeProductFailed(KWAndroidInAppStruct* record);
  void didAddCoins(int32_t count);
  void didAddGems(int32_t count);
  void didAwardCurrency(KWAndroidInAppStruct* record);
  void didAwardFreeCurrency(KWAndroidInAppStruct* record);
  void inAppShowProgress() override;
  void inAppHideProgress() override;
  void inappStartCalled();
  void inappEndCalled();

 private:
  KWInAppCWrapper() = default;

  // A new transaction from the record for one delegate operation.
  void deliver(KWAndroidInAppStruct* record, void (KWInAppCWrapperDelegate::*operation)(KWInAppCTransaction*));

  KWInAppCWrapperDelegate* delegate_ = nullptr;
};
