// marketingSdksX: the GrowMobile session, the Chartboost interstitial, the Amazon banner and the
// SponsorPay rewarded video. A request that expects a report stores its delegate and points the
// bridge's target at the wrapper; the first report reaches that delegate and clears both.
#pragma once

#include <string>

class marketingSdksXDelegate;

class marketingSdksX {
 public:
  // Made on first use; never freed.
  static marketingSdksX* sharedInstance();

  void startgrowMobileSession(const std::string& appKey, const std::string& appSecret);
  void showChartBoostInterstitial();
  void loadAmazonAds(marketingSdksXDelegate* delegate);
  void removeAmazonAds();
  void isSPVideoAvailable(marketingSdksXDelegate* delegate);
  void startSPVideoActivity(marketingSdksXDelegate* delegate);

  // Not owned.
  void setDelegate(marketingSdksXDelegate* delegate) { m_delegate = delegate; }
  void invalidateDelegate() { m_delegate = nullptr; }
  marketingSdksXDelegate* getDelegate() const { return m_delegate; }

  // Report handlers: each tells the stored delegate, then forgets it.
  void onSPVideoFinishedCompleted();
  void onSPVideoFinishedUnCompleted();
  void onSPVideoInterrupted();
  void onSPVideoAvailable();
  void onSPVideoNotAvailable();
  void onProcessStarted();

 private:
  marketingSdksX() = default;
  void expectReport(marketingSdksXDelegate* delegate);
  void report(void (marketingSdksXDelegate::*operation)());

  marketingSdksXDelegate* m_delegate = nullptr;
};

// The ads bridge's report target: set by a request that expects a report, cleared by every report.
extern marketingSdksX* delegate_;
