// ApsalarX: static calls of the Apsalar analytics SDK ("com/vrl/analytics/ApsalarHelper"). The
// game sends its events with apsalarEventWithArgs; the other calls are offered but unused.
#pragma once

#include <string>

class ApsalarX {
 public:
  static void apsalarStartSession(const std::string& first, const std::string& second);
  // The SDK restarts its last session; the texts are not passed on.
  static void apsalarRestartSession(const std::string& first, const std::string& second);
  static void apsalarEvent(const std::string& eventName);
  // An event with its fields as JSON text.
  static void apsalarEventWithArgs(const std::string& eventName, const std::string& argumentText);
  static void apsalarEventWithArg(const std::string& eventName, const std::string& key, const std::string& value);

  ApsalarX() = delete;
};
