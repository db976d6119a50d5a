// The ads and marketing SDK calls through the Java side and their one-shot reports.
#include "marketingSdksX.h"

#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWJniBridge.h"
#include "marketingSdksXDelegate.h"

// Passes ad and session requests to four Java helpers and routes their later reports back to
// whoever asked. A request that expects a report first records its delegate and this target, then
// calls Java; the matching handler goes through one shared routine that notifies the delegate
// once. There is a single delegate slot, so a second request made before the first has reported
// takes over its report, even across banner and video.
marketingSdksX* delegate_ = nullptr;

namespace {
const char* const kGrowMobileHelper = "com/vrl/analytics/GrowMobileHelper";
const char* const kChartboostHelper = "com/vrl/analytics/ChartboostHelper";
const char* const kAmazonAdsHelper = "com/vrl/analytics/AmazonAdsHelper";
const char* const kSponsorPayHelper = "com/vrl/analytics/SponsorPayHelper";
}  // namespace

marketingSdksX* marketingSdksX::sharedInstance() {
  static marketingSdksX* instance = new marketingSdksX();
  return instance;
}

void marketingSdksX::startgrowMobileSession(const std::string& appKey, const std::string& appSecret) {
  KWJniBridge::callVoid(kGrowMobileHelper, "startSession", "(Ljava/lang/String;Ljava/lang/String;)V", appKey,
                        appSecret);
}

void marketingSdksX::showChartBoostInterstitial() {
  KWJniBridge::callVoid(kChartboostHelper, "showChartBoostInterstitial", "()V");
}

void marketingSdksX::loadAmazonAds(marketingSdksXDelegate* delegate) {
  // Registered before the Java call, so a report that arrives before that call returns still finds
  // its delegate.
  expectReport(delegate);
  KWJniBridge::callVoid(kAmazonAdsHelper, "loadAmazonAds", "()V");
}

void marketingSdksX::removeAmazonAds() { KWJniBridge::callVoid(kAmazonAdsHelper, "removeAmazonAds", "()V"); }

void marketingSdksX::isSPVideoAvailable(marketingSdksXDelegate* delegate) {
  expectReport(delegate);
  KWJniBridge::callVoid(kSponsorPayHelper, "isSPVideoAvailable", "()V");
}

void marketingSdksX::startSPVideoActivity(marketingSdksXDelegate* delegate) {
  expectReport(delegate);
  KWJniBridge::callVoid(kSponsorPayHelper, "startSPVideoActivity", "()V");
}

void marketingSdksX::expectReport(marketingSdksXDelegate* delegate) {
  m_delegate = delegate;
  delegate_ = this;
}

void marketingSdksX::report(void (marketingSdksXDelegate::*operation)()) {
  marketingSdksXDelegate* delegate = m_delegate;
  // Cleared before the call, because the delegate may start a new request from inside its handler,
  // such as playing the video once it is available. Clearing afterwards would wipe the delegate
  // that request had just stored.
  m_delegate = nullptr;
  // The call is virtual even through the member pointer, so the delegate's override runs.
  if (delegate) (delegate->*operation)();
}

void marketingSdksX::onSPVideoFinishedCompleted() { report(&marketingSdksXDelegate::onSPVideoFinishedCompleted); }
void marketingSdksX::onSPVideoFinishedUnCompleted() {
  report(&marketingSdksXDelegate::onSPVideoFinishedUnCompleted);
}
void marketingSdksX::onSPVideoInterrupted() { report(&marketingSdksXDelegate::onSPVideoInterrupted); }
void marketingSdksX::onSPVideoAvailable() { report(&marketingSdksXDelegate::onSPVideoAvailable); }
void marketingSdksX::onSPVideoNotAvailable() { report(&marketingSdksXDelegate::onSPVideoNotAvailable); }
void marketingSdksX::onProcessStarted() { report(&marketingSdksXDelegate::onMarketingSDKsProcessStarted); }
