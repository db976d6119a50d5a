// Desktop behaviour of the SDK helper methods that only report themselves.
#include "platform/java/HelperClass.h"

#include "platform/os/os.h"

namespace javaside {

jni::StaticMethod desktopLoggedCall(const char* helper, const char* method) {
  const std::string tag = helper;
  const std::string name = method;
  return [tag, name](const jni::Args& args) -> jni::Value {
    std::string text;
    for (const auto& a : args) text += " " + a.describe();
    os::logPrint(os::kLogInfo, tag.c_str(), "%s%s", name.c_str(), text.c_str());
    return jni::Null{};
  };
}

}  // namespace javaside
