// "com/vrl/kitewing/modules/PushNotificationsHelper": the push registration token. The desktop has
// no push service: the token is the device settings' "pushToken" (empty when unset), and the
// callbacks onRegistrationSuccessful, onRegistrationFailed and onNotificationReceived reach the
// native side only when a test or the host posts them.
#pragma once

#include "platform/java/HelperClass.h"

#include <cstdint>
#include <string>

namespace javaside {

extern const char* const kPushNotificationsHelper;

class PushNotificationsHelper {
 public:
  static const HelperClass& helperClass();

  // Call the native callbacks on the calling thread, as the device's push service would.
  static void postRegistrationSuccessful(const std::string& token);
  static void postRegistrationFailed(int32_t errorCode);
  static void postNotificationReceived(const std::string& json);
};

}  // namespace javaside
