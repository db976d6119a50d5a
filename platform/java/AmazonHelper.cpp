// The desktop Amazon helper: every call is logged.
#include "java/AmazonHelper.h"

#include "os/os.h"

#include <string>

namespace javaside {

const char* const kAmazonHelper = "com/vrl/kitewing/modules/AmazonHelper";

namespace {

jni::StaticMethod loggedCall(const char* method) {
  const std::string name = method;
  return [name](const jni::Args& args) -> jni::Value {
    std::string text;
    for (const auto& a : args) text += " " + a.describe();
    os::logPrint(os::kLogInfo, "AmazonHelper", "%s%s", name.c_str(), text.c_str());
    return jni::Null{};
  };
}

}  // namespace

const HelperClass& AmazonHelper::helperClass() {
  static const HelperClass cls{kAmazonHelper,
                               {
                                   {"loadFromAmazon", "(Ljava/lang/String;)V", loggedCall("loadFromAmazon")},
                                   {"postToAmazon", "(Ljava/lang/String;Ljava/lang/String;)V",
                                    loggedCall("postToAmazon")},
                                   {"showAchivement", "()V", loggedCall("showAchivement")},
                                   {"incrementAchievement", "(Ljava/lang/String;Ljava/lang/String;)V",
                                    loggedCall("incrementAchievement")},
                               },
                               nullptr};
  return cls;
}

}  // namespace javaside
