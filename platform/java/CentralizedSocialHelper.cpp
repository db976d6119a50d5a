// The desktop social helper: every call is logged; queries answer false. A login answers with
// the user last saved, else the account of the settings' "socialLogin", or
// fails when there is neither; the friends who play are the settings' Facebook texts. The saved user is kept in memory and never logged.
#include "platform/java/CentralizedSocialHelper.h"

#include "platform/java/JavaSide.h"
#include "platform/java/NativeMethods.h"
#include "platform/os/os.h"

#include <mutex>

namespace javaside {

const char* const kCentralizedSocialHelper = "com/vrl/centralizedsocial/CentralizedSocialHelper";

namespace {

const char* const kTag = "CentralizedSocialHelper";
std::mutex gMutex;
std::string gSavedUser;

jni::Value processLogin(const jni::Args&) {
  os::logPrint(os::kLogInfo, kTag, "processLogin");
  std::string account = CentralizedSocialHelper::savedUser();
  if (account.empty()) account = JavaSide::instance().settings().text("socialLogin");
  if (account.empty()) {
    callNativeNow(kCentralizedSocialHelper, "loginFailed", std::string("no account on this desktop"));
  } else {
    callNativeNow(kCentralizedSocialHelper, "loginSucceed", account);
  }
  return jni::Null{};
}

jni::Value loginFacebook(const jni::Args&) {
  os::logPrint(os::kLogInfo, kTag, "loginFacebook");
  callNativeNow(kCentralizedSocialHelper, "facebookConnectionFailed", std::string("no Facebook on this desktop"));
  return jni::Null{};
}

jni::Value saveUser(const jni::Args& a) {
  os::logPrint(os::kLogInfo, kTag, "saveUser");
  std::lock_guard<std::mutex> lock(gMutex);
  gSavedUser = a[0].asString();
  return jni::Null{};
}

// The friends who play and the player's own profile are the settings' "facebookFriends" and
// "facebookProfile", empty texts without them.
jni::Value getInstalledGameFriendsList(const jni::Args&) {
  os::logPrint(os::kLogInfo, kTag, "getInstalledGameFriendsList");
  const DeviceSettings& settings = JavaSide::instance().settings();
  callNativeNow(kCentralizedSocialHelper, "getInstallGameFriendsSuccess", settings.text("facebookFriends"),
                settings.text("facebookProfile"));
  return jni::Null{};
}

jni::Value answerFalse(const jni::Args&) { return false; }

// Requests the desktop can only log.
jni::StaticMethod logged(const char* method) {
  return [method](const jni::Args&) -> jni::Value {
    os::logPrint(os::kLogInfo, kTag, "%s", method);
    return jni::Null{};
  };
}

void resetState() {
  std::lock_guard<std::mutex> lock(gMutex);
  gSavedUser.clear();
}

}  // namespace

const HelperClass& CentralizedSocialHelper::helperClass() {
  static const HelperClass cls{
      kCentralizedSocialHelper,
      {
          {"processLogin", "()V", &processLogin},
          {"loginFacebook", "()V", &loginFacebook},
          {"logoutFacebook", "()V", logged("logoutFacebook")},
          {"logout", "()V", logged("logout")},
          {"getIsFacebookLoggedIn", "()Z", &answerFalse},
          {"getIsExistingUser", "()Z", &answerFalse},
          {"getIsUserLoginScreen", "()Z", &answerFalse},
          {"saveUser", "(Ljava/lang/String;)V", &saveUser},
          {"postMsgToFacebookWall", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
           logged("postMsgToFacebookWall")},
          {"showFriendsList", "()V", logged("showFriendsList")},
          {"getInstalledGameFriendsList", "()V", &getInstalledGameFriendsList},
          {"inviteViaFbFeed", "()V", logged("inviteViaFbFeed")},
      },
      &resetState};
  return cls;
}

std::string CentralizedSocialHelper::savedUser() {
  std::lock_guard<std::mutex> lock(gMutex);
  return gSavedUser;
}

}  // namespace javaside
