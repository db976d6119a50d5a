// The desktop nGageHelper: every call is logged; the saved reward is 0.
#include "java/nGageHelper.h"

#include "os/os.h"

#include <string>

namespace javaside {

const char* const knGageHelper = "com/vrl/analytics/nGageHelper";

namespace {

jni::StaticMethod loggedCall(const char* method) {
  const std::string name = method;
  return [name](const jni::Args& args) -> jni::Value {
    std::string text;
    for (const auto& a : args) text += " " + a.describe();
    os::logPrint(os::kLogInfo, "nGageHelper", "%s%s", name.c_str(), text.c_str());
    return jni::Null{};
  };
}

}  // namespace

const HelperClass& nGageHelper::helperClass() {
  static const HelperClass cls{knGageHelper,
                               {
                                   {"startSession", "(Ljava/lang/String;)V", loggedCall("startSession")},
                                   {"shownGageAnalyticsDialog", "()V", loggedCall("shownGageAnalyticsDialog")},
                                   {"completeAction", "(Ljava/lang/String;)V", loggedCall("completeAction")},
                                   {"completeActionValue", "(Ljava/lang/String;Ljava/lang/String;)V", loggedCall("completeActionValue")},
                                   {"getnGageSavedReward", "()I", loggedCall("getnGageSavedReward")},
                                   {"getPendingRewards", "()V", loggedCall("getPendingRewards")},
                                   {"removePendingReward", "()V", loggedCall("removePendingReward")},
                               },
                               nullptr};
  return cls;
}

}  // namespace javaside
