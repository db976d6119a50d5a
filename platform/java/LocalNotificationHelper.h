// "com/vrl/kitewing/modules/LocalNotificationHelper": local notifications scheduled and cancelled by
// id. The desktop shows none; it keeps the scheduled ones (id, fire time, message) and logs them.
#pragma once

#include "platform/java/HelperClass.h"

#include <string>
#include <vector>

namespace javaside {

extern const char* const kLocalNotificationHelper;

class LocalNotificationHelper {
 public:
  struct Notification {
    std::string id;
    std::string fireTime;  // seconds since 1970 UTC, as decimal text
    std::string message;
  };

  static const HelperClass& helperClass();

  // What the desktop holds now, in the order it was scheduled.
  static std::vector<Notification> scheduled();
};

}  // namespace javaside
