// Sets the process's time zone to UTC for as long as it lives, then puts back the zone (or the
// lack of one) that was set before.
#pragma once

#include <string>

namespace testsupport {

class UtcTimeZone {
 public:
  UtcTimeZone();
  ~UtcTimeZone();
  UtcTimeZone(const UtcTimeZone&) = delete;
  UtcTimeZone& operator=(const UtcTimeZone&) = delete;

 private:
  std::string savedZone_;
  bool hadZone_ = false;
};

}  // namespace testsupport
