// KWInAppCWrapperDelegate: what the purchase overlay hears from the purchase bridge. Each
// transaction arrives with one reference that the delegate owns. A delegate leaves the bridge
// when it is destroyed, so no result reaches it afterwards.
#pragma once

#include <cstdint>
#include <string>

class KWInAppCTransaction;

class KWInAppCWrapperDelegate {
 public:
  KWInAppCWrapperDelegate() = default;
  KWInAppCWrapperDelegate(const KWInAppCWrapperDelegate&) = delete;
  KWInAppCWrapperDelegate& operator=(const KWInAppCWrapperDelegate&) = delete;
  virtual ~KWInAppCWrapperDelegate();

  virtual void productsLoadedSuccessfully() = 0;
  virtual void failedToLoadProducts() = 0;
  virtual void productPurchasedSuccessfully(KWInAppCTransaction* transaction) = 0;
  virtual void failedToPurchaseProduct(KWInAppCTransaction* transaction) = 0;
  virtual void productConsumedSuccessfully(KWInAppCTransaction* transaction) = 0;
  virtual void failedToConsumeProduct(KWInAppCTransaction* transaction) = 0;
  virtual void onAddCoins(int32_t count) = 0;
  virtual void onAddGems(int32_t count) = 0;
  virtual void awardCurrency(KWInAppCTransaction* transaction) = 0;
  virtual void awardFreeCurrency(KWInAppCTransaction* transaction) = 0;
  virtual void inAppShowProgress() = 0;
  virtual void inAppHideProgress() = 0;
  virtual void inAppFlowStarted() = 0;
  virtual void inAppFlowEnded() = 0;
  virtual void setBundleString(const std::string& text) = 0;
};
