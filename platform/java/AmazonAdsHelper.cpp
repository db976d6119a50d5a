// The desktop AmazonAdsHelper: every call is logged.
#include "java/AmazonAdsHelper.h"

#include "os/os.h"

#include <string>

namespace javaside {

const char* const kAmazonAdsHelper = "com/vrl/analytics/AmazonAdsHelper";

namespace {

jni::StaticMethod loggedCall(const char* method) {
  const std::string name = method;
  return [name](const jni::Args& args) -> jni::Value {
    std::string text;
    for (const auto& a : args) text += " " + a.describe();
    os::logPrint(os::kLogInfo, "AmazonAdsHelper", "%s%s", name.c_str(), text.c_str());
    return jni::Null{};
  };
}

}  // namespace

const HelperClass& AmazonAdsHelper::helperClass() {
  static const HelperClass cls{kAmazonAdsHelper,
                               {
                                   {"loadAmazonAds", "()V", loggedCall("loadAmazonAds")},
                                   {"removeAmazonAds", "()V", loggedCall("removeAmazonAds")},
                               },
                               nullptr};
  return cls;
}

}  // namespace javaside
