// The desktop social helper: every call is logged; queries answer false.
#include "java/CentralizedSocialHelper.h"

#include "os/os.h"

namespace javaside {

const char* const kCentralizedSocialHelper = "com/vrl/centralizedsocial/CentralizedSocialHelper";

namespace {

jni::Value processLogin(const jni::Args&) {
  os::logPrint(os::kLogInfo, "CentralizedSocialHelper", "processLogin");
  return jni::Null{};
}

jni::Value getIsExistingUser(const jni::Args&) { return false; }

}  // namespace

const HelperClass& CentralizedSocialHelper::helperClass() {
  static const HelperClass cls{kCentralizedSocialHelper,
                               {
                                   {"processLogin", "()V", &processLogin},
                                   {"getIsExistingUser", "()Z", &getIsExistingUser},
                               },
                               nullptr};
  return cls;
}

}  // namespace javaside
