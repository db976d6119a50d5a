// The desktop push notification helper.
#include "platform/java/PushNotificationsHelper.h"

#include "platform/java/JavaSide.h"
#include "platform/java/NativeMethods.h"

namespace javaside {

// Connects the push helper in both directions. helperClass describes the one Java method that
// native code can call, getGCMToken, which is answered from the device settings. The post
// functions go the other way and pass their argument to a named native callback of the same class
// path.
const char* const kPushNotificationsHelper = "com/vrl/kitewing/modules/PushNotificationsHelper";

namespace {

// The settings are read on each call, so nothing is cached in this helper.
jni::Value getGCMToken(const jni::Args&) { return JavaSide::instance().settings().text("pushToken"); }

}  // namespace

const HelperClass& PushNotificationsHelper::helperClass() {
  static const HelperClass cls{kPushNotificationsHelper, {{"getGCMToken", "()Ljava/lang/String;", &getGCMToken}},
                               nullptr};
  return cls;
}

void PushNotificationsHelper::postRegistrationSuccessful(const std::string& token) {
  callNativeNow(kPushNotificationsHelper, "onRegistrationSuccessful", token);
}

void PushNotificationsHelper::postRegistrationFailed(int32_t errorCode) {
  callNativeNow(kPushNotificationsHelper, "onRegistrationFailed", errorCode);
}

void PushNotificationsHelper::postNotificationReceived(const std::string& json) {
  callNativeNow(kPushNotificationsHelper, "onNotificationReceived", json);
}

}  // namespace javaside
