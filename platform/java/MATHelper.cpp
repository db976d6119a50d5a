// The desktop MATHelper: every call is logged.
#include "java/MATHelper.h"

#include "os/os.h"

#include <string>

namespace javaside {

const char* const kMATHelper = "com/vrl/analytics/MATHelper";

namespace {

jni::StaticMethod loggedCall(const char* method) {
  const std::string name = method;
  return [name](const jni::Args& args) -> jni::Value {
    std::string text;
    for (const auto& a : args) text += " " + a.describe();
    os::logPrint(os::kLogInfo, "MATHelper", "%s%s", name.c_str(), text.c_str());
    return jni::Null{};
  };
}

}  // namespace

const HelperClass& MATHelper::helperClass() {
  static const HelperClass cls{kMATHelper,
                               {
                                   {"measureMATLoginAction", "(Ljava/lang/String;Ljava/lang/String;)V", loggedCall("measureMATLoginAction")},
                                   {"measureMATAcheivementAction", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", loggedCall("measureMATAcheivementAction")},
                                   {"measureMATINAPPAction", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", loggedCall("measureMATINAPPAction")},
                               },
                               nullptr};
  return cls;
}

}  // namespace javaside
