// The desktop ApsalarHelper: every call is logged.
#include "java/ApsalarHelper.h"

#include "os/os.h"

#include <string>

namespace javaside {

const char* const kApsalarHelper = "com/vrl/analytics/ApsalarHelper";

namespace {

jni::StaticMethod loggedCall(const char* method) {
  const std::string name = method;
  return [name](const jni::Args& args) -> jni::Value {
    std::string text;
    for (const auto& a : args) text += " " + a.describe();
    os::logPrint(os::kLogInfo, "ApsalarHelper", "%s%s", name.c_str(), text.c_str());
    return jni::Null{};
  };
}

}  // namespace

const HelperClass& ApsalarHelper::helperClass() {
  static const HelperClass cls{kApsalarHelper,
                               {
                                   {"startSession", "(Ljava/lang/String;Ljava/lang/String;)V", loggedCall("startSession")},
                                   {"restartSession", "()V", loggedCall("restartSession")},
                                   {"event", "(Ljava/lang/String;)V", loggedCall("event")},
                                   {"event", "(Ljava/lang/String;Ljava/lang/String;)V", loggedCall("event")},
                                   {"event", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", loggedCall("event")},
                               },
                               nullptr};
  return cls;
}

}  // namespace javaside
