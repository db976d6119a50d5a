// The desktop partner identity helper.
#include "platform/java/TesseraIdentityHelper.h"

#include "platform/java/NativeMethods.h"
#include "platform/os/os.h"

#include <string>

namespace javaside {

// Describes the partner identity class and plays the part of its service. The member lookup and
// the two identity requests log, then call a native callback before they return, so the native
// side must be ready for the reply while its request is still running.
// initializeMemberIfExistWithCode only logs.
const char* const kTesseraIdentityHelper = "com/larkspurplay/tessera/TesseraIdentityHelper";

namespace {

const char* const kTag = "TesseraIdentityHelper";

jni::Value initializeMemberIfExistWithCode(const jni::Args& a) {
  // Index 1 is the boolean of the signature (String, boolean); the string at index 0 is not
  // logged.
  os::logPrint(os::kLogInfo, kTag, "initializeMemberIfExistWithCode %s", a[1].asBool() ? "true" : "false");
  return jni::Null{};
}

jni::Value findMemberWithFriendCode(const jni::Args&) {
  os::logPrint(os::kLogInfo, kTag, "findMemberWithFriendCode");
  callNativeNow(kTesseraIdentityHelper, "membershipFriendListCompleted", std::string("[]"));
  return jni::Null{};
}

// Serves two methods with different parameter lists, which works because it never looks at its
// arguments. Both therefore report through the same callback.
jni::Value answerUnavailable(const jni::Args&) {
  os::logPrint(os::kLogInfo, kTag, "identity request: no identity service on this desktop");
  callNativeNow(kTesseraIdentityHelper, "initialAuthenticationCompleted", std::string(),
                 TesseraIdentityHelper::kUnavailable);
  return jni::Null{};
}

}  // namespace

const HelperClass& TesseraIdentityHelper::helperClass() {
  static const HelperClass cls{
      kTesseraIdentityHelper,
      {
          {"initializeMemberIfExistWithCode", "(Ljava/lang/String;Z)V", &initializeMemberIfExistWithCode},
          {"findMemberWithFriendCode", "(Ljava/lang/String;)V", &findMemberWithFriendCode},
          {"sendInitialAuthentication", "(Ljava/lang/String;Ljava/lang/String;)V", &answerUnavailable},
          {"sendFriendRequest", "(Ljava/lang/String;)V", &answerUnavailable},
      },
      nullptr};
  return cls;
}

}  // namespace javaside
