// The desktop AmazonAdsHelper: every call is logged.
#include "platform/java/AmazonAdsHelper.h"

namespace javaside {

// Describes a Java class to the desktop as a table of method name, JNI signature and a handler
// that logs the call.
const char* const kAmazonAdsHelper = "com/vrl/analytics/AmazonAdsHelper";

namespace {

jni::StaticMethod loggedCall(const char* method) { return desktopLoggedCall("AmazonAdsHelper", method); }

}  // namespace

const HelperClass& AmazonAdsHelper::helperClass() {
  // Built on the first call and shared afterwards, so the returned reference stays valid. Both
  // methods take nothing and return void.
  static const HelperClass cls{kAmazonAdsHelper,
                               {
                                   {"loadAmazonAds", "()V", loggedCall("loadAmazonAds")},
                                   {"removeAmazonAds", "()V", loggedCall("removeAmazonAds")},
                               },
                               nullptr};
  return cls;
}

}  // namespace javaside
