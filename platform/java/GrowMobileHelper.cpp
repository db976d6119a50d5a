// The desktop GrowMobileHelper: every call is logged.
#include "java/GrowMobileHelper.h"

#include "os/os.h"

#include <string>

namespace javaside {

const char* const kGrowMobileHelper = "com/vrl/analytics/GrowMobileHelper";

namespace {

jni::StaticMethod loggedCall(const char* method) {
  const std::string name = method;
  return [name](const jni::Args& args) -> jni::Value {
    std::string text;
    for (const auto& a : args) text += " " + a.describe();
    os::logPrint(os::kLogInfo, "GrowMobileHelper", "%s%s", name.c_str(), text.c_str());
    return jni::Null{};
  };
}

}  // namespace

const HelperClass& GrowMobileHelper::helperClass() {
  static const HelperClass cls{kGrowMobileHelper,
                               {
                                   {"startSession", "(Ljava/lang/String;Ljava/lang/String;)V", loggedCall("startSession")},
                               },
                               nullptr};
  return cls;
}

}  // namespace javaside
