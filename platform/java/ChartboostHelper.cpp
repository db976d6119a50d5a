// The desktop ChartboostHelper: every call is logged.
#include "java/ChartboostHelper.h"

#include "os/os.h"

#include <string>

namespace javaside {

const char* const kChartboostHelper = "com/vrl/analytics/ChartboostHelper";

namespace {

jni::StaticMethod loggedCall(const char* method) {
  const std::string name = method;
  return [name](const jni::Args& args) -> jni::Value {
    std::string text;
    for (const auto& a : args) text += " " + a.describe();
    os::logPrint(os::kLogInfo, "ChartboostHelper", "%s%s", name.c_str(), text.c_str());
    return jni::Null{};
  };
}

}  // namespace

const HelperClass& ChartboostHelper::helperClass() {
  static const HelperClass cls{kChartboostHelper,
                               {
                                   {"showChartBoostInterstitial", "()V", loggedCall("showChartBoostInterstitial")},
                               },
                               nullptr};
  return cls;
}

}  // namespace javaside
