// KWInAppCManagerDelegate: how purchase results reach the purchase bridge. The records are lent
// for the call; their callers free them afterwards.
#pragma once

struct KWAndroidInAppStruct;

class KWInAppCManagerDelegate {
 public:
  virtual ~KWInAppCManagerDelegate() = default;

  virtual void didLoadProductsSuccessfully() = 0;
  virtual void didLoadProductsFailed() = 0;
  virtual void didPurchaseProductSuccessfully(KWAndroidInAppStruct* record) = 0;
  virtual void didPurchaseProductFailed(KWAndroidInAppStruct* record) = 0;
  virtual void inAppShowProgress() = 0;
  virtual void inAppHideProgress() = 0;
};
