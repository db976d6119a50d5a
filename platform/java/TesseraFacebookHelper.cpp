// The desktop partner Facebook helper.
#include "platform/java/TesseraFacebookHelper.h"

#include "platform/java/NativeMethods.h"
#include "platform/os/os.h"

#include <string>

namespace javaside {

// Describes the partner Facebook class as a table of Java methods. The login query answers a
// constant and the plain requests only write their name to the log. getInstalledFriends also calls
// back into the native side.
const char* const kTesseraFacebookHelper = "com/larkspurplay/tessera/TesseraFacebookHelper";

namespace {

const char* const kTag = "TesseraFacebookHelper";

// The reply is posted before this function returns, so the native caller meets its callback while
// still inside the request and must not hold a lock that the callback needs.
jni::Value getInstalledFriends(const jni::Args&) {
  os::logPrint(os::kLogInfo, kTag, "getInstalledFriends");
  callNativeNow(kTesseraFacebookHelper, "getInstallGameFriendsSuccess", std::string(), std::string());
  return jni::Null{};
}

jni::Value answerFalse(const jni::Args&) { return false; }

// Only the pointer is captured, so the name must live as long as the table; string literals do.
jni::StaticMethod logged(const char* method) {
  return [method](const jni::Args&) -> jni::Value {
    os::logPrint(os::kLogInfo, kTag, "%s", method);
    return jni::Null{};
  };
}

}  // namespace

const HelperClass& TesseraFacebookHelper::helperClass() {
  static const HelperClass cls{
      kTesseraFacebookHelper,
      {
          {"isFacebookLoggedIn", "()Z", &answerFalse},
          {"inviteFriends", "()V", logged("inviteFriends")},
          {"getInstalledFriends", "()V", &getInstalledFriends},
          {"postMsgToFacebookWall", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
           logged("postMsgToFacebookWall")},
          {"logout", "()V", logged("logout")},
      },
      nullptr};
  return cls;
}

}  // namespace javaside
