// KWPushNotificationWrapperDelegate: the receiver of push registration results and notifications.
#pragma once

#include <string>

class KWMap;

class KWPushNotificationWrapperDelegate {
 public:
  virtual ~KWPushNotificationWrapperDelegate() = default;
  virtual void didRegisterForRemoteNotification(const std::string& token) = 0;
  virtual void didFailToRegisterRemoteNotification(int errorCode) = 0;
  // payload: the notification's JSON object, or null when its text is not one. The delegate
  // receives it with its one reference and releases it.
  virtual void didReceiveNotification(KWMap* payload) = 0;
};
