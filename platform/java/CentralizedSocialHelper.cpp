// The desktop social helper: every call is logged; queries answer false. A login answers, on the
// engine thread, with the account of the settings' "socialLogin", or fails when there is none.
#include "java/CentralizedSocialHelper.h"

#include "java/JavaSide.h"
#include "java/NativeMethods.h"
#include "os/os.h"

namespace javaside {

const char* const kCentralizedSocialHelper = "com/vrl/centralizedsocial/CentralizedSocialHelper";

namespace {

jni::Value processLogin(const jni::Args&) {
  os::logPrint(os::kLogInfo, "CentralizedSocialHelper", "processLogin");
  const std::string account = JavaSide::instance().settings().text("socialLogin");
  if (account.empty()) {
    callNativeNow(kCentralizedSocialHelper, "loginFailed", std::string("no account on this desktop"));
  } else {
    callNativeNow(kCentralizedSocialHelper, "loginSucceed", account);
  }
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
