// The time zone switch for tests that read local dates.
#include "UtcTimeZone.h"

#include <cstdlib>
#include <ctime>

namespace testsupport {

UtcTimeZone::UtcTimeZone() {
  const char* zone = getenv("TZ");
  hadZone_ = zone != nullptr;
  savedZone_ = zone != nullptr ? zone : "";
  setenv("TZ", "UTC", 1);
  tzset();
}

UtcTimeZone::~UtcTimeZone() {
  if (hadZone_) {
    setenv("TZ", savedZone_.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

}  // namespace testsupport
