// The desktop SponsorPayHelper: every call is logged.
#include "java/SponsorPayHelper.h"

#include "os/os.h"

#include <string>

namespace javaside {

const char* const kSponsorPayHelper = "com/vrl/analytics/SponsorPayHelper";

namespace {

jni::StaticMethod loggedCall(const char* method) {
  const std::string name = method;
  return [name](const jni::Args& args) -> jni::Value {
    std::string text;
    for (const auto& a : args) text += " " + a.describe();
    os::logPrint(os::kLogInfo, "SponsorPayHelper", "%s%s", name.c_str(), text.c_str());
    return jni::Null{};
  };
}

}  // namespace

const HelperClass& SponsorPayHelper::helperClass() {
  static const HelperClass cls{kSponsorPayHelper,
                               {
                                   {"isSPVideoAvailable", "()V", loggedCall("isSPVideoAvailable")},
                                   {"startSPVideoActivity", "()V", loggedCall("startSPVideoActivity")},
                               },
                               nullptr};
  return cls;
}

}  // namespace javaside
