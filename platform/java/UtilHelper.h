// "com/vrl/kitewing/modules/UtilHelper": device facts and the build configuration from the
// DeviceSettings, SHA-256 as 64 lower-case hex digits, dates of times, and the device actions
// (logged on the desktop; quitGame asks the host to stop).
#pragma once

#include "platform/java/HelperClass.h"

#include <string>

namespace javaside {

class UtilHelper {
 public:
  static const HelperClass& helperClass();

  static std::string sha256Hex(const std::string& text);
  // The day of the month first, then the time as hours and minutes: "5 Mar 2024 14:07" (local time).
  static std::string formatDate(int64_t seconds);
};

}  // namespace javaside
