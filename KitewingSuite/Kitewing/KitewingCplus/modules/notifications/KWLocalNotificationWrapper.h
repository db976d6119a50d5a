// KWLocalNotificationWrapper: schedules and cancels the device's local notifications through the
// Java local notification helper. The notifications themselves live on the Java side.
#pragma once

#include <string>

class KWLocalNotificationWrapper {
 public:
  // fireTime: whole seconds since 1970 UTC as decimal text; id: the number that cancels it later.
  static void setLocalNotification(const std::string& fireTime, int id, const std::string& message);
  static void cancelLocalNotification(int id);
  static void cancelAllLocalNotifications();
};
